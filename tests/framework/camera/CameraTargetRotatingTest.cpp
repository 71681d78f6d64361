/*
 * Checks the modifier that turns a camera target about an axis at a steady speed. The fixture
 * fixes the frame time so that each frame is a round number of degrees, and the tests compare the
 * rotation after a few frames with one worked out by hand. They cover the frame the axis is taken
 * in, stopping, a rig aligned with the target, and input that must cause no turn.
 */
#include "framework/camera/CameraTargetRotating.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/framework/camera/CameraScene.h"

using engine::Vector3;

namespace {

using cameratest::AngleBetween;
using cameratest::CameraRig;
using cameratest::CameraScene;
using cameratest::CameraTarget;
using cameratest::MakeSettings;
using tarnwick::Runtime::Cameras::TriDimensional::CameraTargetModifiers::CameraTargetRotating;

class CameraTargetRotatingTest : public CameraScene {
protected:
    // A quarter of a second per frame and 40 degrees per second: 10 degrees per frame.
    CameraTargetRotatingTest() { runtime.SetFixedFrameTime(0.25f); }

    // Sets axis and speed after attaching; no frame has run by then, so the first turn already
    // uses them.
    CameraTargetRotating& MakeSpinner(CameraTarget& target, Vector3 axis, float speed) {
        auto& spinner = target.Owner().Attach<CameraTargetRotating>();
        spinner.m_axis = axis;
        spinner.m_rotationSpeed = speed;
        return spinner;
    }
};

TEST_F(CameraTargetRotatingTest, SpinsAboutTheAxisInTheTargetsOwnFrame) {
    CameraTarget& target = MakeTarget("target", Vector3(0), MakeSettings({}, {}, 60));
    // Tipped 90° about z, the target's own up is the world's −x.
    target.GetTransform().SetRotation(engine::EulerDegrees({0, 0, 90}));
    // The axis has length 2 yet the turn is still 10 degrees a frame, so its length does not
    // affect the speed.
    auto& spinner = MakeSpinner(target, Vector3(0, 2, 0), 40.0f);
    EXPECT_TRUE(spinner.rotating());
    runtime.RunFrames(3);
    // The spin stands on the right of the product, which applies it in the target's own frame.
    // Swapping the factors would describe a turn about the world's y axis instead.
    const engine::Quaternion expected =
        engine::EulerDegrees({0, 0, 90}) * glm::angleAxis(glm::radians(30.0f), Vector3(0, 1, 0));
    EXPECT_LT(AngleBetween(target.GetTransform().Rotation(), expected), 1e-2f);
}

TEST_F(CameraTargetRotatingTest, StoppingLeavesTheLastRotation) {
    CameraTarget& target = MakeTarget("target", Vector3(0), MakeSettings({}, {}, 60));
    auto& spinner = MakeSpinner(target, Vector3(0, 1, 0), 40.0f);
    runtime.RunFrames(2);
    spinner.SetRotating(false);
    const engine::Quaternion stopped = target.GetTransform().Rotation();
    runtime.RunFrames(5);
    // Exact equality is meant here: once stopped, the rotation must not be rewritten even by
    // rounding. Two frames gave 20 degrees, and five more turning frames would have made it 70.
    EXPECT_EQ(target.GetTransform().Rotation(), stopped);
    EXPECT_LT(AngleBetween(stopped, engine::YawDegrees(20.0f)), 1e-2f);
}

TEST_F(CameraTargetRotatingTest, AnAlignedRigOrbitsWithTheTarget) {
    CameraTarget& target =
        MakeTarget("target", Vector3(0), MakeSettings({0, 4}, {}, 60, /*align=*/true));
    MakeSpinner(target, Vector3(0, 1, 0), 40.0f);
    CameraRig& rig = MakeRig(&target);
    runtime.RunFrames(4);
    // Four frames turn the target by 40 degrees, and the rig has to show the full 40, not the 30
    // it would have if it lagged one frame behind.
    EXPECT_LT(AngleBetween(rig.GetTransform().Rotation(), engine::YawDegrees(40.0f)), 1e-2f);
}

TEST_F(CameraTargetRotatingTest, DegenerateAxesAndSpeedsTurnNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Vector3 axis;
        float speed;
    };
    // Covers a zero axis, which has no direction to normalise, and NaN or infinity in axis or
    // speed. Each case gets a fresh target, so one result cannot carry over into the next.
    for (const Case& c :
         {Case{Vector3(0), 40.0f}, Case{Vector3(nan, 1, 0), 40.0f}, Case{Vector3(0, 1, 0), nan},
          Case{Vector3(0, 1, 0), inf}, Case{Vector3(inf, 0, 0), 40.0f}}) {
        CameraTarget& target = MakeTarget("target", Vector3(0), MakeSettings({}, {}, 60));
        MakeSpinner(target, c.axis, c.speed);
        runtime.RunFrames(2);
        // The quaternion takes w first, so this is the identity. NaN compares unequal to
        // everything, so a rotation spoilt by bad input fails here as well.
        EXPECT_EQ(target.GetTransform().Rotation(), engine::Quaternion(1, 0, 0, 0))
            << c.axis.x << " " << c.axis.y << " " << c.speed;
    }
}

}  // namespace
