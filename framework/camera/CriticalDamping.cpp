#include "framework/camera/CriticalDamping.h"

#include <cmath>

namespace tarnwick::Runtime::Cameras::TriDimensional {

using engine::Vector3;

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Vector3 CriticalDamping::Follow(const Vector3& current, const Vector3& target, Vector3& velocity,
                                float smoothTime, float maxSpeed, float stepSeconds) {
    if (!Finite(current) || !Finite(target) || !Finite(velocity) || !std::isfinite(stepSeconds)) {
        velocity = Vector3(0.0f);
        return current;
    }
    if (!(smoothTime >= kMinSmoothTime)) smoothTime = kMinSmoothTime;
    const float omega = 2.0f / smoothTime;
    const float x = omega * stepSeconds;
    // A polynomial fit of exp(-x) that stays accurate for the step lengths a frame loop produces.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vector3 change = current - target;
    float maxLength = maxSpeed * smoothTime;
    if (std::isnan(maxLength)) maxLength = kNoSpeedLimit;
    if (maxLength < 0.0f) maxLength = 0.0f;
    if (std::isfinite(maxLength)) {
        const float length = glm::length(change);
        if (length > maxLength) change *= maxLength / length;
    }
    const Vector3 reachable = current - change;

    const Vector3 temp = (velocity + omega * change) * stepSeconds;
    Vector3 nextVelocity = (velocity - omega * temp) * e;
    Vector3 out = reachable + (change + temp) * e;

    // Arriving beyond the target would swing back next step: stop on it instead.
    if (glm::dot(target - current, out - target) > 0.0f) {
        out = target;
        nextVelocity = Vector3(0.0f);
    }
    if (!Finite(out) || !Finite(nextVelocity)) {
        velocity = Vector3(0.0f);
        return current;
    }
    velocity = nextVelocity;
    return out;
}

}  // namespace tarnwick::Runtime::Cameras::TriDimensional
