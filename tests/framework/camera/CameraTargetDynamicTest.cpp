/*
 * Checks the modifier that scales a camera target's offset by where a driving value lies in a
 * range. The modifier remembers the authored offset when it is created; each update clamps the
 * value's place in the range to 0–1 and blends from that offset to its multiplied form, writing
 * the result into the target's settings. A rig then picks the new offset up on the next frame.
 */
#include "framework/camera/CameraTargetDynamic.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/framework/camera/CameraScene.h"

using engine::Vector2;
using engine::Vector3;

namespace {

using cameratest::CameraScene;
using cameratest::CameraTarget;
using cameratest::MakeSettings;
using tarnwick::Runtime::Cameras::TriDimensional::CameraTargetModifiers::CameraTargetDynamic;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class CameraTargetDynamicTest : public CameraScene {
protected:
    // The target must be built first, with its settings filled in, because the modifier is
    // attached to the target's object and takes its initial offset from those settings. Members
    // are initialised in declaration order, so target has to stay declared above dynamic.
    CameraTargetDynamicTest()
        : target(MakeTarget("target", Vector3(0), MakeSettings({0, 2}, {25, 0, 0}, 60))),
          dynamic(target.Owner().Attach<CameraTargetDynamic>()) {}
    CameraTarget& target;
    CameraTargetDynamic& dynamic;
};

TEST_F(CameraTargetDynamicTest, TakesTheAuthoredOffsetAtCreationAndHasItsDefaults) {
    EXPECT_EQ(dynamic.InitialOffset(), Vector2(0, 2));
    EXPECT_FLOAT_EQ(dynamic.m_maxOffsetMultiplier, 100.0f);
    EXPECT_FLOAT_EQ(dynamic.m_dependantValueMin, 1.0f);
    EXPECT_FLOAT_EQ(dynamic.m_dependantValueMax, 100.0f);
    EXPECT_TRUE(dynamic.cameraTarget().Is(&target));
}

// One row of the table: the range, the multiplier at its high end, the driving value and the
// offset expected afterwards.
struct OffsetCase {
    float min, max, multiplier, value;
    Vector2 offset;  // from the authored (0, 2)
};

class DynamicOffset : public CameraTargetDynamicTest,
                      public testing::WithParamInterface<OffsetCase> {};

TEST_P(DynamicOffset, ShiftsTheOffsetWithTheValuesPlaceInTheRange) {
    const OffsetCase& c = GetParam();
    dynamic.SetDependantRange(c.min, c.max);
    dynamic.m_maxOffsetMultiplier = c.multiplier;
    // The place in the range is (value − min) / (max − min), clamped. For min 10, max 0 and value
    // 2.5 that is −7.5 / −10 = 0.75, so with multiplier 3 the height is 2 + (6 − 2) × 0.75 = 5.
    dynamic.UpdateOffset(c.value);
    EXPECT_NEAR(target.settings.offset.x, c.offset.x, 1e-4f);
    EXPECT_NEAR(target.settings.offset.y, c.offset.y, 1e-4f);
    EXPECT_FLOAT_EQ(target.settings.fov, 60.0f) << "the other settings stay";
    EXPECT_EQ(target.settings.rotation, Vector3(25, 0, 0));
}

// The last row feeds infinity, which is clamped to the high end and gives 2 × 3 = 6, while NaN as
// value or as minimum falls back to the low end.
INSTANTIATE_TEST_SUITE_P(
    Values, DynamicOffset,
    testing::Values(OffsetCase{1, 100, 100, 1, {0, 2}},       // the low end keeps the offset
                    OffsetCase{1, 100, 100, -50, {0, 2}},     // below the range
                    OffsetCase{1, 100, 100, 100, {0, 200}},   // the high end: a hundred times
                    OffsetCase{1, 100, 100, 1e9f, {0, 200}},  // above the range
                    OffsetCase{0, 10, 3, 5, {0, 4}},          // halfway: 2 + (6 − 2) × 0.5
                    OffsetCase{0, 10, 0.5f, 10, {0, 1}},      // a multiplier below 1 shrinks it
                    OffsetCase{10, 0, 3, 2.5f, {0, 5}},       // a downward range: 0.75 of the way
                    OffsetCase{5, 5, 3, 7, {0, 2}},           // an empty range: the low end
                    OffsetCase{0, 10, 3, kNaN, {0, 2}},       // not a number: the low end
                    OffsetCase{kNaN, 10, 3, 5, {0, 2}}, OffsetCase{0, 10, 3, kInf, {0, 6}}));

TEST_F(CameraTargetDynamicTest, TheOffsetIsRecomputedFromTheAuthoredOneEachTime) {
    dynamic.SetDependantRange(0, 10);
    dynamic.m_maxOffsetMultiplier = 3;
    dynamic.UpdateOffset(10);
    dynamic.UpdateOffset(10);
    // Scaling the already shifted offset would give 18 after the second call. Working from the
    // stored one gives 6 both times and lets a value of 0 bring back exactly 2.
    EXPECT_EQ(target.settings.offset, Vector2(0, 6)) << "not compounded";
    dynamic.UpdateOffset(0);
    EXPECT_EQ(target.settings.offset, Vector2(0, 2));
}

TEST_F(CameraTargetDynamicTest, TheRigMovesTheCameraToTheShiftedOffset) {
    auto& rig = MakeRig(&target);
    dynamic.SetDependantRange(0, 10);
    dynamic.m_maxOffsetMultiplier = 3;
    dynamic.UpdateOffset(5);
    runtime.RunFrames(1);
    // The value 5 is halfway through 0 to 10, so the height is 2 + (6 − 2) × 0.5 = 4, and the
    // camera takes it as its local position under the pivot within one frame.
    EXPECT_EQ(CameraOf(rig).LocalPosition(), Vector3(0, 4, 0));
}

TEST_F(CameraTargetDynamicTest, WithoutACameraTargetItDoesNothing) {
    auto& lone = engine::SceneObject::Create("lone").Attach<CameraTargetDynamic>();
    EXPECT_FALSE(lone.cameraTarget());
    lone.UpdateOffset(50);
    // With no settings to read at creation, the remembered offset stays zero, and the update must
    // return without touching a target.
    EXPECT_EQ(lone.InitialOffset(), Vector2(0));
}

}  // namespace
