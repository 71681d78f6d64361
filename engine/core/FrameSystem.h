#pragma once

#include "engine/core/Time.h"

namespace engine {

// A subsystem that takes part in the frame (input, physics, tweens, rendering, audio). The runtime
// calls the hooks at their points of the frame, in the order the systems were added.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void SampleInput(const TimeState& /*time*/) {}
    // After every OnPhysicsStep of the step.
    virtual void SimulatePhysics(float /*step*/) {}
    // After the simulation of the step: trigger and collision callbacks.
    virtual void DispatchContacts() {}
    virtual void UpdateTweens(float /*stepSeconds*/) {}
    virtual void Render() {}
    // Last, after the destruction pass (audio advances by the frame's game time here).
    virtual void EndFrame(const TimeState& /*time*/) {}
};

}  // namespace engine
