#pragma once
#include <limits>

#include "engine/math/Types.h"

namespace tarnwick::Runtime::Cameras::TriDimensional {

// Critically damped smoothing of a position toward a target: fast at first, easing in, and never
// past the target. The velocity is the caller's state and carries from one step to the next.
class CriticalDamping {
public:
    static constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();
    static constexpr float kMinSmoothTime = 0.0001f;

    // One step of `stepSeconds` seconds. A smooth time below kMinSmoothTime (or not a number)
    // counts as kMinSmoothTime; an infinite one never closes the distance. A step of 0 leaves
    // `current` where it is. When `current`, `target`, `velocity` or `stepSeconds` is not finite,
    // or the step would produce a non-finite point, `current` is returned and the velocity becomes
    // zero, so a bad input cannot poison the state of later steps. A negative speed limit allows no
    // distance; a limit that is not a number is no limit.
    static engine::Vector3 Follow(const engine::Vector3& current, const engine::Vector3& target,
                                  engine::Vector3& velocity, float smoothTime, float maxSpeed,
                                  float stepSeconds);
};

}  // namespace tarnwick::Runtime::Cameras::TriDimensional
