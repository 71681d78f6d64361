/*
 * Tests a camera rig that follows a selected target: the rig's own transform is the pivot, and the
 * camera sits below it at a local offset. Each update smooths the pivot toward the target and
 * eases offset, rotation and field of view toward the target's settings, so most tests build a
 * target and a rig, run a number of fixed frames and compare the pose. Selecting a target changes
 * the values aimed at immediately, while the pose itself moves only with the frames. The last
 * group covers shaking, which displaces the camera's local position for a limited time. The
 * current rig and the target-change event are static state that the rigs share.
 */
#include "framework/camera/CameraRig.h"

#include <gtest/gtest.h>

#include <limits>

#include "framework/camera/CameraTarget.h"
#include "tests/framework/camera/CameraScene.h"

using engine::Vector2;
using engine::Vector3;

namespace {

using cameratest::AngleBetween;
using cameratest::CameraRig;
using cameratest::CameraScene;
using cameratest::CameraTarget;
using cameratest::kFrame;
using cameratest::MakeSettings;

// Compares false with everything, itself included, so a value check written as a plain comparison
// can let it slip through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using CameraRigTest = CameraScene;

// Besides the defaults this pins the number behind PhysicsStep, so reordering the enumerators
// makes the test fail.
TEST_F(CameraRigTest, FieldsStartAtTheirDefaults) {
    CameraRig& rig = MakeRig(nullptr);
    EXPECT_FLOAT_EQ(rig._lerpSettings.positionSmoothTime, 0.1f);
    EXPECT_FLOAT_EQ(rig._lerpSettings.localPositionLerpSpeed, 100.0f);
    EXPECT_FLOAT_EQ(rig._lerpSettings.rotationLerpSpeed, 100.0f);
    EXPECT_FLOAT_EQ(rig._lerpSettings.fovLerpSpeed, 100.0f);
    EXPECT_TRUE(rig.updatePosition());
    EXPECT_EQ(rig.updateType(), CameraRig::UpdateType::FrameStep);
    EXPECT_FALSE(rig.shaking());
    EXPECT_EQ(static_cast<int>(CameraRig::UpdateType::PhysicsStep), 2);
}

// No frame runs here: creation alone publishes the rig and applies the target's settings. The rig
// without a target is created first to show that a later rig takes over as current.
TEST_F(CameraRigTest, CreationPublishesTheRigAndItsCamerasAndSelectsTheAuthoredTarget) {
    CameraTarget& target =
        MakeTarget("target", Vector3(0, -3, 0), MakeSettings({0, 4}, {25, 0, 0}, 45));
    CameraRig& first = MakeRig(nullptr);
    CameraRig& rig = MakeRig(&target);
    EXPECT_TRUE(CameraRig::current().Is(&rig)) << "the rig created last is current";
    EXPECT_TRUE(CameraRig::camera().Is(rig._camera.Get()));
    EXPECT_FALSE(CameraRig::uiCamera()) << "this rig has no on-screen camera";
    EXPECT_TRUE(rig.target.Is(&target));
    EXPECT_FLOAT_EQ(rig.CurrentSettings().fov, 45.0f) << "an overriding target applies at once";
    EXPECT_LT(AngleBetween(rig.TargetedRotation(), engine::EulerDegrees({25, 0, 0})), 1e-3f);
    EXPECT_FALSE(first.target);

    // The older rig is still alive, yet it does not become current again; the static references
    // simply go empty.
    engine::Destroy(rig.Owner());
    EXPECT_FALSE(CameraRig::current()) << "a destroyed rig is no longer current";
    EXPECT_FALSE(CameraRig::camera());
}

// The pivot is moved off the origin first, so a rig that drifted toward zero for lack of a target
// would be noticed.
TEST_F(CameraRigTest, WithoutATargetTheRigStaysWhereItIs) {
    CameraRig& rig = MakeRig(nullptr);
    rig.GetTransform().SetPosition(Vector3(1, 2, 3));
    runtime.RunFrames(10);
    EXPECT_EQ(rig.GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(CameraOf(rig).LocalPosition(), Vector3(0));
    EXPECT_FALSE(rig.AlignPositionWithTarget());
}

// The camera is removed after creation. With none, the whole update is skipped, pivot included,
// although the target is 10 units away.
TEST_F(CameraRigTest, WithoutACameraTheRigStaysWhereItIs) {
    CameraTarget& target = MakeTarget("target", Vector3(0, -10, 0), MakeSettings({0, 4}, {}, 60));
    CameraRig& rig = MakeRig(&target);
    rig._camera = nullptr;
    runtime.RunFrames(5);
    EXPECT_EQ(rig.GetTransform().Position(), Vector3(0));
}

TEST_F(CameraRigTest, ThePivotFollowsTheTargetWithSmoothingFrameByFrame) {
    CameraTarget& target =
        MakeTarget("target", Vector3(0, -10, 0), MakeSettings({0, 4}, {25, 0, 0}, 50));
    CameraRig& rig = MakeRig(&target);
    // Smooth time 0.1 s at 1/60 s frames, from 0 toward -10.
    const float expected[] = {-0.444592f, -1.440079f, -2.638582f, -3.845131f, -4.958947f};
    for (float height : expected) {
        runtime.RunFrames(1);
        EXPECT_NEAR(rig.GetTransform().Position().y, height, 2e-5f);
        EXPECT_GT(rig.GetTransform().Position().y, -10.0f);
    }
    // The eased values arrive within the first step at the default rates.
    EXPECT_EQ(CameraOf(rig).LocalPosition(), Vector3(0, 4, 0));
    EXPECT_FLOAT_EQ(rig._camera->FieldOfView(), 50.0f);
    EXPECT_LT(AngleBetween(rig.GetTransform().Rotation(), engine::EulerDegrees({25, 0, 0})), 1e-2f);

    // The camera turns before the pivot moves: it faces where the pivot was after the last step.
    const Vector3 pivotBefore = rig.GetTransform().Position();
    // Both positions are taken before the frame, since the direction the camera will face is
    // computed from them and not from the moved pivot.
    const Vector3 cameraBefore = CameraOf(rig).Position();
    runtime.RunFrames(1);
    EXPECT_GT(glm::dot(CameraOf(rig).Forward(), glm::normalize(pivotBefore - cameraBefore)),
              0.99999f);

    // Two seconds are twenty smooth times, enough for the pivot to come to rest; only then do the
    // old and the new pivot position give the same facing direction.
    runtime.RunFrames(120);
    EXPECT_NEAR(rig.GetTransform().Position().y, -10.0f, 1e-4f);
    const Vector3 toPivot =
        glm::normalize(rig.GetTransform().Position() - CameraOf(rig).Position());
    EXPECT_GT(glm::dot(CameraOf(rig).Forward(), toPivot), 0.9999f) << "the camera faces the pivot";
}

// In numbers, the camera ends 4 * cos 65° = 1.69 above the target and 4 * sin 65° = 3.63 to the
// side, and asin(1.69 / 4) is the 25° checked below. Two seconds of frames let the pivot settle
// first.
TEST_F(CameraRigTest, APitchedPivotPutsTheCameraBehindAndAboveLookingDown) {
    // The camera's local z is always 0, so distance behind comes from the pivot's pitch: offset
    // (0, 4) under a pivot pitched 65° sits 4 m from the target looking down 25°.
    CameraTarget& target =
        MakeTarget("target", Vector3(0, -7, 0), MakeSettings({0, 4}, {65, 0, 0}, 60));
    CameraRig& rig = MakeRig(&target);
    runtime.RunFrames(120);
    const Vector3 fromTarget = CameraOf(rig).Position() - Vector3(0, -7, 0);
    EXPECT_NEAR(glm::length(fromTarget), 4.0f, 1e-3f);
    EXPECT_GT(fromTarget.y, 0.0f);
    const Vector3 forward = CameraOf(rig).Forward();
    EXPECT_NEAR(glm::degrees(std::asin(-forward.y)), 25.0f, 0.05f);
    EXPECT_NEAR(rig._camera->FieldOfView(), 60.0f, 1e-4f);
}

// With 0.5 s instead of 0.1 s, three frames cover only 0.17 of the 10 units, where the default
// covers 2.64. The setter has to reach the same field that the smoothing reads.
TEST_F(CameraRigTest, TheSmoothTimePropertyDrivesThePositionSmoothing) {
    CameraTarget& target = MakeTarget("target", Vector3(0, -10, 0), MakeSettings({}, {}, 60));
    CameraRig& rig = MakeRig(&target);
    rig.SetPositionSmoothTime(0.5f);
    EXPECT_FLOAT_EQ(rig._lerpSettings.positionSmoothTime, 0.5f);
    runtime.RunFrames(3);
    EXPECT_NEAR(rig.GetTransform().Position().y, -0.173315f, 2e-5f);
}

// One row of the table below: the update type and frame count to run, and the pivot height
// expected afterwards.
struct StepCase {
    const char* name;
    CameraRig::UpdateType type;
    int frames;
    float height;  // after `frames` frames of 1/60 s, toward -10 with smooth time 0.1
};

class RigUpdateType : public CameraScene, public testing::WithParamInterface<StepCase> {};

// The frame and late-frame rows share one height because both use the 1/60 s frame length. Two
// physics steps of 0.02 s reach -1.912245 instead, so a rig that moved in the physics step but
// used the frame length would fail.
TEST_P(RigUpdateType, MovesInTheChosenStepWithThatStepsLength) {
    const StepCase& c = GetParam();
    CameraTarget& target = MakeTarget("target", Vector3(0, -10, 0), MakeSettings({}, {}, 60));
    CameraRig& rig = MakeRig(&target, {}, c.type);
    runtime.RunFrames(c.frames);
    EXPECT_NEAR(rig.GetTransform().Position().y, c.height, 2e-5f) << c.name;
}

// The physics step is 0.02 s: three frames of 1/60 s hold two of them.
INSTANTIATE_TEST_SUITE_P(
    Steps, RigUpdateType,
    testing::Values(StepCase{"frame", CameraRig::UpdateType::FrameStep, 2, -1.440079f},
                    StepCase{"late frame", CameraRig::UpdateType::LateFrameStep, 2, -1.440079f},
                    StepCase{"physics", CameraRig::UpdateType::PhysicsStep, 3, -1.912245f},
                    StepCase{"physics, none yet", CameraRig::UpdateType::PhysicsStep, 1, 0.0f}));

// The switch and the update read different settings for such a target: ChangeTarget applies the
// rig's defaults, and the next update takes the target's own. The two sets differ in offset,
// rotation and field of view, so each check shows which set is in force.
TEST_F(CameraRigTest, SelectingANonOverridingTargetAppliesDefaultsUntilTheNextUpdate) {
    const CameraRig::Settings defaults = MakeSettings({0, 2}, {10, 0, 0}, 70);
    CameraTarget& own = MakeTarget("own", Vector3(0), MakeSettings({0, 6}, {40, 0, 0}, 35),
                                   /*overrides=*/false);
    CameraRig& rig = MakeRig(nullptr, defaults);
    rig.ChangeTarget(&own);
    EXPECT_TRUE(rig.target.Is(&own));
    EXPECT_FLOAT_EQ(rig.CurrentSettings().fov, 70.0f);
    EXPECT_EQ(rig.CurrentSettings().offset, Vector2(0, 2));
    EXPECT_LT(AngleBetween(rig.TargetedRotation(), engine::EulerDegrees({10, 0, 0})), 1e-3f);

    runtime.RunFrames(1);
    EXPECT_FLOAT_EQ(rig.CurrentSettings().fov, 35.0f) << "from the next update on, its own";
    EXPECT_EQ(CameraOf(rig).LocalPosition(), Vector3(0, 6, 0));
    EXPECT_LT(AngleBetween(rig.TargetedRotation(), engine::EulerDegrees({40, 0, 0})), 1e-3f);
}

// The gap here is 6 units instead of 10, so the positions are 0.6 times the first heights of the
// following test: 0.6 * 0.444592 = 0.266755 and 0.6 * 1.440079 = 0.864047. That holds only if the
// smoothing starts at rest, which is why the pivot must still be at zero before the switch.
TEST_F(CameraRigTest, SwitchingTargetsTakesTheNewTargetsSettingsAndGlidesOver) {
    CameraTarget& player = MakeTarget("player", Vector3(0), MakeSettings({0, 4}, {25, 0, 0}, 60));
    CameraTarget& finish =
        MakeTarget("finish", Vector3(6, 0, 0), MakeSettings({1, 3}, {10, 90, 0}, 40));
    CameraRig& rig = MakeRig(&player);
    runtime.RunFrames(5);
    ASSERT_EQ(rig.GetTransform().Position(), Vector3(0));

    // Goes through the target, which announces itself, and not through the rig; the rig picks the
    // announcement up before the call returns.
    finish.ChangeTarget();
    EXPECT_TRUE(rig.target.Is(&finish));
    EXPECT_FLOAT_EQ(rig.CurrentSettings().fov, 40.0f);
    EXPECT_LT(AngleBetween(rig.TargetedRotation(), engine::EulerDegrees({10, 90, 0})), 1e-3f);
    runtime.RunFrames(1);
    EXPECT_NEAR(rig.GetTransform().Position().x, 0.266755f, 2e-5f) << "no jump to the new target";
    runtime.RunFrames(1);
    EXPECT_NEAR(rig.GetTransform().Position().x, 0.864047f, 2e-5f);
    EXPECT_EQ(CameraOf(rig).LocalPosition(), Vector3(1, 3, 0));
    EXPECT_FLOAT_EQ(rig._camera->FieldOfView(), 40.0f);
}

// Null is not a way to clear the target: both the selection and its settings stay.
TEST_F(CameraRigTest, ChangeTargetWithNullChangesNothing) {
    CameraTarget& target = MakeTarget("target", Vector3(0), MakeSettings({0, 4}, {}, 45));
    CameraRig& rig = MakeRig(&target);
    rig.ChangeTarget(nullptr);
    EXPECT_TRUE(rig.target.Is(&target));
    EXPECT_FLOAT_EQ(rig.CurrentSettings().fov, 45.0f);
}

// An aligned target takes its rotation from its transform, here a yaw of 30°, and the 70° pitch in
// its settings is never aimed at. The switch itself leaves the old 25° in place, and the first
// update moves on to the transform's rotation.
TEST_F(CameraRigTest, SelectingAnAlignedTargetKeepsTheRotationAimedAtUntilTheNextUpdate) {
    CameraTarget& plain = MakeTarget("plain", Vector3(0), MakeSettings({}, {25, 0, 0}, 60));
    CameraTarget& aligned =
        MakeTarget("aligned", Vector3(0), MakeSettings({}, {70, 0, 0}, 60, /*align=*/true));
    aligned.GetTransform().SetRotation(engine::YawDegrees(30.0f));
    CameraRig& rig = MakeRig(&plain);
    rig.ChangeTarget(&aligned);
    EXPECT_LT(AngleBetween(rig.TargetedRotation(), engine::EulerDegrees({25, 0, 0})), 1e-3f)
        << "its authored rotation is not used";
    runtime.RunFrames(1);
    EXPECT_LT(AngleBetween(rig.TargetedRotation(), engine::YawDegrees(30.0f)), 1e-3f);
}

// At the default rate the pivot catches up within one frame, so a single frame after each turn is
// enough to compare. The second turn shows that the rotation is read in every update and not just
// on selection.
TEST_F(CameraRigTest, AlignedTargetsTurnThePivotWithTheirOwnRotation) {
    CameraTarget& target =
        MakeTarget("target", Vector3(0), MakeSettings({0, 4}, {25, 0, 0}, 60, /*align=*/true));
    target.GetTransform().SetRotation(engine::EulerDegrees({0, 30, 0}));
    CameraRig& rig = MakeRig(&target);
    runtime.RunFrames(1);
    EXPECT_LT(AngleBetween(rig.GetTransform().Rotation(), engine::EulerDegrees({0, 30, 0})), 1e-2f);
    target.GetTransform().SetRotation(engine::EulerDegrees({0, 75, 0}));
    runtime.RunFrames(1);
    EXPECT_LT(AngleBetween(rig.GetTransform().Rotation(), engine::EulerDegrees({0, 75, 0})), 1e-2f)
        << "the pivot follows the target while it turns";
}

TEST_F(CameraRigTest, SlowerRatesEaseTheOffsetRotationAndFieldOfViewPartWay) {
    CameraTarget& target = MakeTarget("target", Vector3(0), MakeSettings({0, 10}, {90, 0, 0}, 30));
    CameraRig& rig = MakeRig(&target);
    // 6 per second at 1/60 s: a tenth of the remaining gap per frame.
    rig._lerpSettings.localPositionLerpSpeed = 6.0f;
    rig._lerpSettings.fovLerpSpeed = 6.0f;
    rig._lerpSettings.rotationLerpSpeed = 6.0f;
    const float fovs[] = {57.0f, 54.3f, 51.87f};
    const float heights[] = {1.0f, 1.9f, 2.71f};
    for (int i = 0; i < 3; ++i) {
        runtime.RunFrames(1);
        EXPECT_NEAR(rig._camera->FieldOfView(), fovs[i], 1e-4f) << "frame " << i + 1;
        EXPECT_NEAR(CameraOf(rig).LocalPosition().y, heights[i], 1e-5f) << "frame " << i + 1;
    }
    // A tenth of the remaining angle per frame comes to about 24.4° after three frames; the wide
    // bounds check only that the turn is under way.
    const float turned =
        AngleBetween(rig.GetTransform().Rotation(), engine::Quaternion(1, 0, 0, 0));
    EXPECT_GT(turned, 15.0f);
    EXPECT_LT(turned, 35.0f) << "part of the way toward 90 degrees";
}

// The frame after ChangeFov covers a tenth of the 30° gap, from 60 to 57. ResetFov leads back to
// the 60 the target was made with, so the change must not overwrite that value for good.
TEST_F(CameraRigTest, ChangeFovEasesTheCameraThereAndResetFovBack) {
    CameraTarget& target = MakeTarget("target", Vector3(0), MakeSettings({0, 4}, {}, 60));
    CameraRig& rig = MakeRig(&target);
    rig._lerpSettings.fovLerpSpeed = 6.0f;
    runtime.RunFrames(1);
    target.ChangeFov(30.0f);
    runtime.RunFrames(1);
    EXPECT_NEAR(rig._camera->FieldOfView(), 57.0f, 1e-4f);
    runtime.RunFrames(200);
    EXPECT_NEAR(rig._camera->FieldOfView(), 30.0f, 1e-3f);
    target.ResetFov();
    runtime.RunFrames(200);
    EXPECT_NEAR(rig._camera->FieldOfView(), 60.0f, 1e-3f);
}

// One frame runs first so that the camera reaches its offset of 4. After that both the pivot and
// the offset are frozen, even when the target moves and its settings change, while
// AlignPositionWithTarget ignores the switch.
TEST_F(CameraRigTest, WithoutPositionUpdatesThePivotAndTheOffsetStay) {
    CameraTarget& target = MakeTarget("target", Vector3(0), MakeSettings({0, 4}, {}, 60));
    CameraRig& rig = MakeRig(&target);
    runtime.RunFrames(1);
    rig.SetUpdatePosition(false);
    target.GetTransform().SetPosition(Vector3(0, -20, 0));
    target.settings.offset = Vector2(3, 9);
    runtime.RunFrames(10);
    EXPECT_EQ(rig.GetTransform().Position(), Vector3(0));
    EXPECT_EQ(CameraOf(rig).LocalPosition(), Vector3(0, 4, 0)) << "the last offset stays";
    EXPECT_TRUE(rig.AlignPositionWithTarget());
    EXPECT_EQ(rig.GetTransform().Position(), Vector3(0, -20, 0)) << "a jump is still possible";
}

// A single bad component rejects the whole vector: the offset (NaN, 1) leaves the height at 4 and
// does not move it to 1. The pivot is compared exactly with its earlier position, so even a tiny
// drift would show. NaN must not get into the smoothing state, since it would stay there and the
// pivot could never recover.
TEST_F(CameraRigTest, NonFiniteTargetValuesAreIgnoredUntilTheyAreFiniteAgain) {
    CameraTarget& target = MakeTarget("target", Vector3(0, -1, 0), MakeSettings({0, 4}, {}, 60));
    CameraRig& rig = MakeRig(&target);
    runtime.RunFrames(60);
    const Vector3 settled = rig.GetTransform().Position();
    target.GetTransform().SetPosition(Vector3(kNaN, 0, 0));
    target.settings.offset = Vector2(kNaN, 1);
    target.settings.fov = kNaN;
    target.settings.rotation = Vector3(kNaN);
    runtime.RunFrames(3);
    EXPECT_EQ(rig.GetTransform().Position(), settled);
    EXPECT_EQ(CameraOf(rig).LocalPosition(), Vector3(0, 4, 0));
    EXPECT_FLOAT_EQ(rig._camera->FieldOfView(), 60.0f);
    EXPECT_LT(AngleBetween(rig.GetTransform().Rotation(), engine::Quaternion(1, 0, 0, 0)), 1e-2f);

    // Only the position is made finite again; offset, field of view and rotation stay NaN and must
    // not hold the pivot back.
    target.GetTransform().SetPosition(Vector3(0, -5, 0));
    runtime.RunFrames(120);
    EXPECT_NEAR(rig.GetTransform().Position().y, -5.0f, 1e-3f);
}

// A NaN rate and a negative one both count as no easing. The field of view stays at 60 although
// the target asks for 30, and the offset stays at zero instead of moving away from its goal.
TEST_F(CameraRigTest, RatesThatAreNotANumberEaseNothing) {
    CameraTarget& target = MakeTarget("target", Vector3(0), MakeSettings({0, 4}, {}, 30));
    CameraRig& rig = MakeRig(&target);
    rig._lerpSettings.fovLerpSpeed = kNaN;
    rig._lerpSettings.localPositionLerpSpeed = -5.0f;
    runtime.RunFrames(3);
    EXPECT_FLOAT_EQ(rig._camera->FieldOfView(), 60.0f);
    EXPECT_EQ(CameraOf(rig).LocalPosition(), Vector3(0));
}

struct EulerCase {
    Vector3 rotation;  // given to the pivot
    Vector3 reported;  // by GetSettings
};

class RigPose : public CameraScene, public testing::WithParamInterface<EulerCase> {};

// Euler angles are not unique, so the test checks both the reported numbers and that they describe
// the same rotation as the one given. The camera's local z of 2 has no place in the two-component
// offset and is dropped.
TEST_P(RigPose, GetSettingsReportsThePivotAnglesAndTheCameraOffset) {
    CameraRig& rig = MakeRig(nullptr, MakeSettings({}, {}, 0, /*align=*/true));
    rig.GetTransform().SetRotation(engine::EulerDegrees(GetParam().rotation));
    CameraOf(rig).SetLocalPosition(Vector3(1.5f, 4, 2));
    const CameraRig::Settings pose = rig.GetSettings();
    EXPECT_EQ(pose.offset, Vector2(1.5f, 4));
    EXPECT_TRUE(pose.alignWithTargetRotation) << "taken from the defaults";
    EXPECT_EQ(pose.fov, 0.0f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(pose.rotation[i], GetParam().reported[i], 1e-3f) << i;
    EXPECT_LT(AngleBetween(engine::EulerDegrees(pose.rotation),
                           engine::EulerDegrees(GetParam().rotation)),
              1e-2f);
}

// Angles are reported from 0 up to 360, so -25 becomes 335 and -45 becomes 315. At a pitch of 90°
// yaw and roll turn about the same axis and cannot be told apart; the last row expects the whole
// turn as yaw, with a roll of 0.
INSTANTIATE_TEST_SUITE_P(
    Angles, RigPose,
    testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{25, 0, 0}, {25, 0, 0}},
                    EulerCase{{-25, 90, 0}, {335, 90, 0}}, EulerCase{{10, 200, 30}, {10, 200, 30}},
                    EulerCase{{0, -90, -45}, {0, 270, 315}}, EulerCase{{90, 40, 0}, {90, 40, 0}}));

TEST_F(CameraRigTest, GetSettingsWithoutACameraHasAZeroOffset) {
    CameraRig& rig = MakeRig(nullptr);
    rig._camera = nullptr;
    EXPECT_EQ(rig.GetSettings().offset, Vector2(0));
}

// No frame runs, so the position comes from the call alone and not from the smoothing.
TEST_F(CameraRigTest, AlignPositionWithTargetJumpsThePivot) {
    CameraTarget& target = MakeTarget("target", Vector3(4, -8, 1), MakeSettings({}, {}, 60));
    CameraRig& rig = MakeRig(&target);
    EXPECT_TRUE(rig.AlignPositionWithTarget());
    EXPECT_EQ(rig.GetTransform().Position(), Vector3(4, -8, 1));
}

// Switching the rig off and on must neither lose its place on the static event nor add a second
// one. A leftover binding would make the rig handle each announcement twice, which the count of 1
// rules out.
TEST_F(CameraRigTest, AnInactiveRigIgnoresAnnouncedTargets) {
    CameraTarget& first = MakeTarget("first", Vector3(0), MakeSettings({}, {}, 60));
    CameraTarget& second = MakeTarget("second", Vector3(0), MakeSettings({}, {}, 60));
    CameraRig& rig = MakeRig(&first);
    rig.Owner().SetActive(false);
    second.ChangeTarget();
    EXPECT_TRUE(rig.target.Is(&first));
    rig.Owner().SetActive(true);
    second.ChangeTarget();
    EXPECT_TRUE(rig.target.Is(&second));
    EXPECT_EQ(CameraTarget::onChange.Count(), 1) << "bound once, however often it was activated";
}

// --- shaking

class RigShake : public CameraScene {
protected:
    // Frames of 0.25 s let a few frames span a whole shake. They also make the default easing rate
    // cover the full gap in one frame, as 100 * 0.25 is far above 1.
    RigShake() { runtime.SetFixedFrameTime(0.25f); }
};

// The first argument is the duration in seconds, the second the largest distance from the offset.
// The displacement comes after the rig's own easing in the frame, so it is still there when the
// frame ends. Two displaced frames are checked but one is enough, as a single jolt may be very
// small.
TEST_F(RigShake, JoltsTheCameraWithinTheAmplitudeForItsDuration) {
    CameraTarget& target = MakeTarget("target", Vector3(0), MakeSettings({0, 4}, {}, 60));
    CameraRig& rig = MakeRig(&target);
    runtime.RunFrames(1);
    rig.Shake(0.6f, 0.5f);
    EXPECT_TRUE(rig.shaking());
    int displaced = 0;
    // 0.25 s frames: displaced at once and after 0.25 and 0.5 s; over once 0.75 s have passed.
    for (int frame = 1; frame <= 2; ++frame) {
        runtime.RunFrames(1);
        EXPECT_TRUE(rig.shaking()) << "frame " << frame;
        const float away = glm::length(CameraOf(rig).LocalPosition() - Vector3(0, 4, 0));
        EXPECT_LE(away, 0.5f + 1e-5f);
        if (away > 0.0f) ++displaced;
    }
    EXPECT_GE(displaced, 1) << "a frame-step rig shows the shake's displacement";
    runtime.RunFrames(1);
    EXPECT_FALSE(rig.shaking());
    // The shake leaves its last displacement behind when it ends; the rig's next update removes
    // it.
    runtime.RunFrames(1);
    EXPECT_EQ(CameraOf(rig).LocalPosition(), Vector3(0, 4, 0)) << "eased back to the offset";
}

// Here the rig updates after the shake within the same frame, and at this frame length it closes
// the whole gap, so the camera is back at its offset at the end of each frame while the shake goes
// on.
TEST_F(RigShake, ALateFrameRigEasesTheDisplacementAwayBeforeDrawing) {
    CameraTarget& target = MakeTarget("target", Vector3(0), MakeSettings({0, 4}, {}, 60));
    CameraRig& rig = MakeRig(&target, {}, CameraRig::UpdateType::LateFrameStep);
    runtime.RunFrames(1);
    rig.Shake(10.0f, 1.0f);
    for (int frame = 0; frame < 4; ++frame) {
        runtime.RunFrames(1);
        EXPECT_TRUE(rig.shaking());
        EXPECT_EQ(CameraOf(rig).LocalPosition(), Vector3(0, 4, 0)) << "frame " << frame;
    }
}

// After two frames 0.5 s have passed, more than the first shake's 0.3 s and less than the second's
// 1.1 s. After five frames, at 1.25 s, the second is over too.
TEST_F(RigShake, ANewShakeReplacesTheRunningOne) {
    CameraTarget& target = MakeTarget("target", Vector3(0), MakeSettings({0, 4}, {}, 60));
    CameraRig& rig = MakeRig(&target);
    rig.Shake(0.3f, 0.1f);
    rig.Shake(1.1f, 0.1f);
    runtime.RunFrames(2);
    EXPECT_TRUE(rig.shaking()) << "the first shake ending does not end the second";
    runtime.RunFrames(3);
    EXPECT_FALSE(rig.shaking());

    // A shake of zero duration replaces the running one and ends at once, so it serves as a stop.
    rig.Shake(10.0f, 1.0f);
    rig.Shake(0.0f, 1.0f);
    runtime.RunFrames(2);
    EXPECT_EQ(CameraOf(rig).LocalPosition(), Vector3(0, 4, 0)) << "the long shake was stopped";
}

// The checks run without a frame in between, so the call itself must neither start a shake nor
// move the camera.
TEST_F(RigShake, DegenerateShakesEndAtOnceOrStayStill) {
    CameraTarget& target = MakeTarget("target", Vector3(0), MakeSettings({0, 4}, {}, 60));
    CameraRig& rig = MakeRig(&target);
    runtime.RunFrames(1);
    for (float t : {0.0f, -1.0f, kNaN}) {
        rig.Shake(t, 1.0f);
        EXPECT_FALSE(rig.shaking()) << t;
        EXPECT_EQ(CameraOf(rig).LocalPosition(), Vector3(0, 4, 0)) << t;
    }
    // The duration is valid, so the shake does run, but an infinite amplitude must not reach the
    // transform.
    rig.Shake(1.0f, std::numeric_limits<float>::infinity());
    EXPECT_TRUE(rig.shaking());
    EXPECT_EQ(CameraOf(rig).LocalPosition(), Vector3(0, 4, 0)) << "no finite displacement";
}

// The shake has 5 s left and no frame runs, so it is the deactivation that ends it.
TEST_F(RigShake, DeactivatingTheRigEndsTheShake) {
    CameraTarget& target = MakeTarget("target", Vector3(0), MakeSettings({0, 4}, {}, 60));
    CameraRig& rig = MakeRig(&target);
    rig.Shake(5.0f, 1.0f);
    rig.Owner().SetActive(false);
    EXPECT_FALSE(rig.shaking());
}

// Ten frames at a rate of 0 would be 2.5 s of unscaled time, far beyond the 0.4 s duration. At
// normal rate two frames, 0.5 s, finish it.
TEST_F(RigShake, TheShakeCountsScaledTime) {
    CameraTarget& target = MakeTarget("target", Vector3(0), MakeSettings({0, 4}, {}, 60));
    CameraRig& rig = MakeRig(&target);
    rig.Shake(0.4f, 0.1f);
    runtime.SetClockRate(0.0f);
    runtime.RunFrames(10);
    EXPECT_TRUE(rig.shaking()) << "no game time passes while the scale is 0";
    runtime.SetClockRate(1.0f);
    runtime.RunFrames(2);
    EXPECT_FALSE(rig.shaking());
}

}  // namespace
