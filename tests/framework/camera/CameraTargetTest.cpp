/*
 * Checks how a camera target becomes the one that rigs follow, and how its field of view is
 * changed and restored. ChangeTarget announces the target through the static onChange event;
 * active rigs listen there and take it. As the event outlives a single test, a test that adds its
 * own callback has to remove it again.
 */
#include "framework/camera/CameraTarget.h"

#include <gtest/gtest.h>

#include "engine/core/Delegate.h"
#include "tests/framework/camera/CameraScene.h"

using engine::Vector3;

namespace {

using cameratest::CameraRig;
using cameratest::CameraScene;
using cameratest::CameraTarget;
using cameratest::MakeSettings;

using CameraTargetTest = CameraScene;

// Records the targets announced, for checks that need no rig.
struct Announcements {
    std::vector<CameraTarget*> seen;
    void Record(CameraTarget* target) { seen.push_back(target); }
    // Builds an equal delegate on each call, from the same method and object, so Remove can be
    // given a new one. This object must outlive the subscription.
    engine::Delegate<void(CameraTarget*)> Callback() {
        return engine::Delegate<void(CameraTarget*)>::Of<&Announcements::Record>(this);
    }
};

TEST_F(CameraTargetTest, ChangeTargetAnnouncesItselfToEverySubscriber) {
    CameraTarget& target = MakeTarget("target", Vector3(0), MakeSettings({}, {}, 60));
    Announcements log;
    CameraTarget::onChange.Add(log.Callback());
    target.ChangeTarget();
    // Left in place, the callback would point at a local that is gone after the test. The second
    // ChangeTarget must go unrecorded, so the log holds one entry.
    CameraTarget::onChange.Remove(log.Callback());
    target.ChangeTarget();
    EXPECT_EQ(log.seen, std::vector<CameraTarget*>{&target});
}

TEST_F(CameraTargetTest, ChangeTargetWithNoActiveRigDoesNothing) {
    CameraTarget& target = MakeTarget("target", Vector3(0), MakeSettings({}, {}, 60));
    EXPECT_EQ(CameraTarget::onChange.Count(), 0);
    target.ChangeTarget();
    CameraRig& rig = MakeRig(nullptr);
    engine::Destroy(rig.Owner());
    target.ChangeTarget();
    EXPECT_FALSE(rig.target) << "a destroyed rig, still in memory this frame, takes nothing";
    // The rig may be gone once this frame has run, so from here on only the subscriber count is
    // read.
    runtime.RunFrames(1);
    EXPECT_EQ(CameraTarget::onChange.Count(), 0) << "and stops listening";
}

TEST_F(CameraTargetTest, EveryActiveRigTakesTheAnnouncedTarget) {
    CameraTarget& target = MakeTarget("target", Vector3(0), MakeSettings({0, 5}, {}, 45));
    CameraRig& a = MakeRig(nullptr);
    CameraRig& b = MakeRig(nullptr);
    target.ChangeTarget();
    EXPECT_TRUE(a.target.Is(&target));
    EXPECT_TRUE(b.target.Is(&target));
    // The rig has the target's settings at once, with no frame in between.
    EXPECT_FLOAT_EQ(b.CurrentSettings().fov, 45.0f);
}

TEST_F(CameraTargetTest, AutoselectTakesTheCameraBeforeTheFirstFrame) {
    CameraTarget& authored = MakeTarget("authored", Vector3(0), MakeSettings({}, {}, 60));
    CameraRig& rig = MakeRig(&authored);
    CameraTarget& eager = MakeTarget("eager", Vector3(0, -3, 0), MakeSettings({}, {}, 50),
                                     /*overrides=*/true, /*autoselect=*/true);
    EXPECT_TRUE(rig.target.Is(&authored)) << "nothing happens before the start step";
    runtime.RunFrames(1);
    EXPECT_TRUE(rig.target.Is(&eager));
}

TEST_F(CameraTargetTest, OfTwoAutoselectingTargetsTheOneStartedLastWins) {
    CameraRig& rig = MakeRig(nullptr);
    // Both announce themselves in the start step, and each announcement replaces the one before
    // it, so the rig ends on the second.
    MakeTarget("first", Vector3(0), MakeSettings({}, {}, 60), true, true);
    CameraTarget& second = MakeTarget("second", Vector3(0), MakeSettings({}, {}, 60), true, true);
    runtime.RunFrames(1);
    EXPECT_TRUE(rig.target.Is(&second));
}

TEST_F(CameraTargetTest, ResetFovReturnsToTheFieldOfViewAuthoredAtCreation) {
    CameraTarget& target = MakeTarget("target", Vector3(0), MakeSettings({}, {}, 55));
    EXPECT_FALSE(MakeTarget("plain", Vector3(0), {}, false).overrideCameraSettings());
    EXPECT_TRUE(target.overrideCameraSettings());
    target.ChangeFov(30.0f);
    EXPECT_FLOAT_EQ(target.settings.fov, 30.0f);
    // After two changes in a row, the reset must go back to 55 and not to 30, the value before the
    // last change.
    target.ChangeFov(20.0f);
    target.ResetFov();
    EXPECT_FLOAT_EQ(target.settings.fov, 55.0f);
}

}  // namespace
