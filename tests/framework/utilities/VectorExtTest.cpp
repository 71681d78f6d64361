/*
 * Checks the VectorExt helpers: curves, integer conversion, per-component edits, text, comparison,
 * look rotations, random values and projection to viewport and canvas. Most tests are plain calls
 * with values worked out by hand. Those that need a transform or camera build a runtime first, and
 * the canvas test uses the camera, canvas and centre from ScreenFixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/services/Random.h"
#include "framework/utilities/VectorExt.h"
#include "tests/framework/utilities/ScreenFixture.h"

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using namespace tarnwick::Extensions;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// At t = 0.5 the weights are 0.25, 0.5 and 0.25, which gives (1, 1, 0): the curve rises to half
// the height of the control point and does not pass through it. Parabola clamps t to 0..1. The
// unclamped form at 1.5 has weights 0.25, -1.5 and 2.25 and so gives (3, -3, 0).
TEST(VectorExtTest, ParabolaIsTheBezierThroughItsControlPoint) {
    const Vector3 start(0, 0, 0), highest(1, 2, 0), end(2, 0, 0);
    EXPECT_EQ(VectorExt::Parabola(start, highest, end, 0.5f), Vector3(1, 1, 0));
    EXPECT_EQ(VectorExt::Parabola(start, highest, end, 1.5f), end);
    EXPECT_EQ(VectorExt::Parabola(start, highest, end, -1.0f), start);
    EXPECT_EQ(VectorExt::ParabolaUclamped(start, highest, end, 1.5f), Vector3(3, -3, 0));
}

// Converting an out-of-range float or a NaN with a plain cast is undefined in C++. The helper
// gives the nearest limit for large values and infinities, and 0 for NaN.
TEST(VectorExtTest, ToIntTruncatesAndSaturates) {
    EXPECT_EQ(VectorExt::ToInt(Vector3(1.9f, -1.9f, 0.5f)), engine::Vector3Int(1, -1, 0));
    EXPECT_EQ(VectorExt::ToInt(Vector3(3e9f, -3e9f, kNaN)),
              engine::Vector3Int(std::numeric_limits<std::int32_t>::max(),
                                 std::numeric_limits<std::int32_t>::min(), 0));
    EXPECT_EQ(VectorExt::ToInt(Vector2(kInf, -kInf)),
              engine::Vector2Int(std::numeric_limits<std::int32_t>::max(),
                                 std::numeric_limits<std::int32_t>::min()));
}

// An empty argument leaves that component as it is. Add changes its argument as well as returning
// the result, while SetNoRef returns a changed copy. For a Vector2 the third amount, here 100, has
// no effect.
TEST(VectorExtTest, ComponentEditsWriteBackOnlyWithoutNoRef) {
    Vector3 v(1, 2, 3);
    EXPECT_EQ(VectorExt::SetNoRef(v, {}, 5.0f), Vector3(1, 5, 3));
    EXPECT_EQ(v, Vector3(1, 2, 3));
    EXPECT_EQ(VectorExt::Add(v, 1.0f, {}, 1.0f), Vector3(2, 2, 4));
    EXPECT_EQ(v, Vector3(2, 2, 4));
    Vector2 w(1, 1);
    EXPECT_EQ(VectorExt::Sub(w, {}, 2.0f, 100.0f), Vector2(1, -1));
    EXPECT_EQ(VectorExt::MultNonRef(Vector3(1, 2, 3), Vector3(2, 0, -1)), Vector3(2, 0, -3));
    EXPECT_EQ(VectorExt::DivNonRef(Vector2(1, 4), Vector2(2, 2)), Vector2(0.5f, 2));
    Vector3 big(-3, 0.5f, 9);
    EXPECT_EQ(VectorExt::Clamp1(big), Vector3(-1, 0.5f, 1));
    EXPECT_EQ(VectorExt::AbsNoRef(Vector3(-1, 2, -3)), Vector3(1, 2, 3));
    EXPECT_EQ(VectorExt::ToVector3(Vector2(1, 2), 3), Vector3(1, 2, 3));
}

TEST(VectorExtTest, ToStringUsesFixedDigits) {
    EXPECT_EQ(VectorExt::ToString(Vector3(1.256f, 3, -0.5f), 2), "1.26 3.00 -0.50");
    EXPECT_EQ(VectorExt::ToString(Vector3(1.6f, 2, 3), 0), "2 2 3");
    EXPECT_EQ(VectorExt::ToString(Vector2(1, 2), 1), "1.0 2.0");
}

// The distance of 0.5 is exact, so the second check isolates the comparison itself: a distance
// equal to the tolerance is not near enough. Comparisons with NaN are false, so a NaN component
// never counts as near.
TEST(VectorExtTest, ApproximatelyIsStrict) {
    EXPECT_TRUE(VectorExt::Approximately(Vector3(0, 0, 0), Vector3(0.5f, 0, 0), 0.75f));
    EXPECT_FALSE(VectorExt::Approximately(Vector3(0, 0, 0), Vector3(0.5f, 0, 0), 0.5f));
    EXPECT_FALSE(VectorExt::Approximately(Vector3(kNaN, 0, 0), Vector3(0, 0, 0), 1.0f));
}

TEST(VectorExtTest, LookRotationPointsForwardAlongTheDirection) {
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {0, -3, 0}};
    for (const Vector3& d : directions) {
        const engine::Quaternion q = VectorExt::LookRotation(d);
        const Vector3 forward = q * Vector3(0, 0, 1);
        EXPECT_TRUE(VectorExt::Approximately(forward, glm::normalize(d), 1e-5f)) << d.x << d.y;
        // Straight up and straight down are left out, since no roll can then keep the up axis
        // above the horizon and rounding could push its height just below zero.
        if (d.x != 0.0f || d.z != 0.0f) {
            EXPECT_GE((q * Vector3(0, 1, 0)).y, 0.0f);
        }
    }
    // A zero direction cannot be normalised; the helper answers with the identity rotation.
    const engine::Quaternion identity = VectorExt::LookRotation(Vector3(0));
    EXPECT_EQ(identity, engine::Quaternion(1, 0, 0, 0));
    // The two-argument form looks from the first point to the second, here straight up. The turn
    // that lifts z onto y carries y onto -z.
    const Vector3 up =
        VectorExt::LookRotation(Vector3(0, 0, 0), Vector3(0, 1, 0)) * Vector3(0, 1, 0);
    EXPECT_TRUE(VectorExt::Approximately(up, Vector3(0, 0, -1), 1e-5f));
}

TEST(VectorExtTest, RandomHelpersStayInTheirRanges) {
    engine::Random random(7);
    for (int i = 0; i < 200; ++i) {
        const float f = VectorExt::GetRandomValueBetweenAxis(Vector2(2, 3), random);
        EXPECT_TRUE(f >= 2.0f && f < 3.0f) << f;
        const Vector3 p = VectorExt::RandomOffset(Vector3(10, 0, 0), Vector3(1, 2, 0));
        // The offset lies inside an ellipsoid with the given radii, so dividing by them must give
        // a length of at most 1. The zero z radius is replaced by 1 to avoid 0 / 0, and the next
        // check covers z exactly.
        EXPECT_LE(glm::length((p - Vector3(10, 0, 0)) / Vector3(1, 2, 1)), 1.0f + 1e-5f);
        EXPECT_EQ(p.z, 0.0f);
    }
}

// An upright object gives 1 at any yaw, and one turned over gives -1.
TEST(VectorExtTest, DownDotFollowsTheTransformsUp) {
    engine::Runtime runtime;
    auto& object = SceneObject::Create("object");
    object.GetTransform().SetRotation(engine::YawDegrees(90));
    EXPECT_FLOAT_EQ(VectorExt::DownDot(object.GetTransform()), 1.0f);
    object.GetTransform().SetRotation(glm::angleAxis(glm::radians(180.0f), Vector3(1, 0, 0)));
    EXPECT_NEAR(VectorExt::DownDot(object.GetTransform()), -1.0f, 1e-6f);
}

TEST(VectorExtTest, ViewportPositionOfAPointToTheRight) {
    engine::Runtime runtime;
    auto& cam = SceneObject::Create("camera").Attach<engine::Camera>();
    const Vector2 right = VectorExt::ToViewportPosition(Vector3(1, 0, 10), cam);
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-5f);
}

class VectorExtScreenTest : public utilities_test::ScreenFixture {};

// A point straight ahead is the canvas origin, so other results must equal the screen position
// less the centre. At a UI scale of 2 one canvas unit covers two pixels, which halves the offset.
TEST_F(VectorExtScreenTest, WorldToCanvasIsTheOffsetFromTheCentreInCanvasUnits) {
    EXPECT_TRUE(VectorExt::Approximately(
        VectorExt::FromWorldToCanvasPosition(Vector3(0, 0, 10), cam, *canvas), Vector2(0), 1e-3f));
    const Vector3 world(1, -2, 10);
    const Vector3 screen = cam.WorldToScreen(world);
    const Vector2 offset = Vector2(screen.x, screen.y) - centre;
    EXPECT_TRUE(VectorExt::Approximately(VectorExt::FromWorldToCanvasPosition(world, cam, *canvas),
                                         offset, 1e-3f));
    canvas->SetUiScale(2.0f);
    EXPECT_TRUE(VectorExt::Approximately(VectorExt::FromWorldToCanvasPosition(world, cam, *canvas),
                                         offset / 2.0f, 1e-3f));
}

}  // namespace
