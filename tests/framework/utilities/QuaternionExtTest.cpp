/*
 * Covers clamping a rotation per axis, blending two rotations and overwriting single components.
 * Rotations are compared by their dot product, which is 1 when two unit quaternions are equal.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/utilities/QuaternionExt.h"

using engine::Vector3;
using namespace tarnwick::Extensions;

namespace {

TEST(QuaternionExtTest, ClampLimitsEachAxisAndLeavesTheRawValuesBehind) {
    engine::Quaternion q = glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0));
    const engine::Quaternion clamped =
        QuaternionExt::Clamp(q, Vector3(-10, -45, -10), Vector3(10, 45, 10));
    // Clamp also rewrites its argument: the components are divided by w, so w becomes 1 and y
    // holds the tangent of half the limited angle, 45 / 2 = 22.5 degrees. The returned quaternion
    // is the normalized one.
    EXPECT_EQ(q.w, 1.0f);
    EXPECT_NEAR(q.y, std::tan(glm::radians(22.5f)), 1e-5f);
    const engine::Quaternion expected = glm::angleAxis(glm::radians(45.0f), Vector3(0, 1, 0));
    EXPECT_NEAR(glm::dot(clamped, expected), 1.0f, 1e-5f);
    engine::Quaternion inside = glm::angleAxis(glm::radians(20.0f), Vector3(1, 0, 0));
    EXPECT_NEAR(glm::dot(QuaternionExt::Clamp(inside, Vector3(-30), Vector3(30)),
                         glm::angleAxis(glm::radians(20.0f), Vector3(1, 0, 0))),
                1.0f, 1e-5f);
}

TEST(QuaternionExtTest, BlendsClampAndTakeTheShortWay) {
    const engine::Quaternion a(1, 0, 0, 0);
    const engine::Quaternion b = glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0));
    // Blend factors outside 0 to 1 are clamped, so 5 lands on b and -1 on a.
    EXPECT_NEAR(glm::dot(QuaternionExt::LerpNoRef(a, b, 5.0f), b), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(QuaternionExt::SlerpNoRef(a, b, -1.0f), a), 1.0f, 1e-5f);
    // Both b and -b describe the same rotation, so the blend must still pass through 45 degrees;
    // the absolute value accepts either sign of the result.
    const engine::Quaternion half = QuaternionExt::LerpNoRef(a, -b, 0.5f);
    EXPECT_NEAR(std::fabs(glm::dot(half, glm::angleAxis(glm::radians(45.0f), Vector3(0, 1, 0)))),
                1.0f, 1e-5f);
    engine::Quaternion q(0.5f, 0.1f, 0.2f, 0.3f);
    // The empty first value leaves x alone, and z is kept by omission. The constructor takes w
    // first, so only the 0.2 changes.
    QuaternionExt::Set(q, {}, 0.9f);
    EXPECT_EQ(q, engine::Quaternion(0.5f, 0.1f, 0.9f, 0.3f));
}

}  // namespace
