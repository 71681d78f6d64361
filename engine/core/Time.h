#pragma once
#include <cstdint>

namespace engine {

// The clock of the current frame. Inside a physics step, deltaTime is the fixed step.
struct TimeState {
    float deltaTime = 0.0f;          // unscaledDeltaTime × timeScale
    float unscaledDeltaTime = 0.0f;  // the frame's real (or fixed headless) duration
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0.0;  // scaled seconds since start, this frame's delta included
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    std::int64_t frameCount = 0;
    bool inPhysicsStep = false;
};

// The running runtime's clock.
const TimeState& Time();

}  // namespace engine
