#pragma once
#include "engine/math/Types.h"
#include "framework/camera/CameraTargetModifier.h"

namespace tarnwick::Runtime::Cameras::TriDimensional::CameraTargetModifiers {

// Spins the target about an axis of its own frame; with the target's alignWithTargetRotation set
// the camera orbits with it.
class CameraTargetRotating final : public CameraTargetModifier {
public:
    // Authored. A zero axis, or one or a speed that is not finite, turns nothing.
    engine::Vector3 m_axis{0.0f};
    // Degrees per second of scaled game time.
    float m_rotationSpeed = 0.0f;

    bool rotating() const { return m_rotating; }
    // Stopping leaves the target turned as far as it got.
    void SetRotating(bool rotating) { m_rotating = rotating; }

    void OnFrame(float stepSeconds) override;

private:
    bool m_rotating = true;
};

}  // namespace tarnwick::Runtime::Cameras::TriDimensional::CameraTargetModifiers
