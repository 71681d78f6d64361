#pragma once
#include <cstdint>

namespace engine {

// The clock of the current frame. Inside a physics step, stepSeconds is the fixed step.
struct TimeState {
    float stepSeconds = 0.0f;      // realStepSeconds × clockRate
    float realStepSeconds = 0.0f;  // the frame's real (or fixed headless) duration
    float clockRate = 1.0f;
    float physicsStepSeconds = 0.02f;
    float longestStepSeconds = 1.0f / 3.0f;
    double time = 0.0;  // scaled seconds since start, this frame's delta included
    double realTime = 0.0;
    double physicsTime = 0.0;
    std::int64_t frameNumber = 0;
    bool inPhysicsStep = false;
};

// The running runtime's clock.
const TimeState& Time();

}  // namespace engine
