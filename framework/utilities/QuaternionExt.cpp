/*
 * Blends, edits and limits rotations held as quaternions. The blends clamp t and normalise their
 * result, SetNoRef() replaces raw components without normalising, and Clamp() works through
 * per-axis angles.
 */
#include "framework/utilities/QuaternionExt.h"

#include <cmath>

#include "framework/utilities/SingleExt.h"

namespace tarnwick::Extensions {

using engine::Quaternion;

Quaternion QuaternionExt::LerpNoRef(const Quaternion& from, const Quaternion& to, float t) {
    t = SingleExt::ClampNoRef(t, 0.0f, 1.0f);
    // q and −q are the same rotation; flipping the sign when the dot product is negative keeps the
    // blend on the shorter way.
    const Quaternion target = glm::dot(from, to) < 0.0f ? -to : to;
    const Quaternion blend(from.w + (target.w - from.w) * t, from.x + (target.x - from.x) * t,
                           from.y + (target.y - from.y) * t, from.z + (target.z - from.z) * t);
    const float length = glm::length(blend);
    return length > 0.0f ? blend / length : Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

Quaternion QuaternionExt::SlerpNoRef(const Quaternion& from, const Quaternion& to, float t) {
    return glm::normalize(glm::slerp(from, to, SingleExt::ClampNoRef(t, 0.0f, 1.0f)));
}

Quaternion QuaternionExt::SetNoRef(Quaternion q, OptFloat x, OptFloat y, OptFloat z) {
    if (x) q.x = *x;
    if (y) q.y = *y;
    if (z) q.z = *z;
    return q;
}

Quaternion QuaternionExt::Clamp(Quaternion& q, const engine::Vector3& min,
                                const engine::Vector3& max) {
    // The factors are the ones the tuned limits were made with: 2 × 180 / π, and π / 360.
    constexpr float kToDegrees = 114.59156f;
    constexpr float kToHalfRadians = 0.008726646f;
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    float* components[3] = {&q.x, &q.y, &q.z};
    for (int axis = 0; axis < 3; ++axis) {
        // After the division by w, a component is the tangent of half an angle. A component of 1
        // gives 90 degrees; with a maximum of 60 it becomes tan(60 × π / 360), about 0.577.
        float angle = kToDegrees * std::atan(*components[axis]);
        angle = SingleExt::ClampNoRef(angle, min[axis], max[axis]);
        *components[axis] = std::tan(angle * kToHalfRadians);
    }
    return glm::normalize(q);
}

}  // namespace tarnwick::Extensions
