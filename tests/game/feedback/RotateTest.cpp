#include "game/feedback/Rotate.h"

#include <gtest/gtest.h>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

using game::Rotate;

namespace {

// Compares each component with a small tolerance, because rotations added up over many frames
// carry rounding errors.
void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class RotateTest : public testing::Test {
protected:
    // Rolled a quarter turn first, so that its own vertical axis is the world's -x.
    Rotate& Make(float speed, engine::Vector3 eulerAngles) {
        engine::BuildScope scope;
        engine::SceneObject& object = engine::SceneObject::Create("wheel");
        object.GetTransform().SetLocalRotation(engine::EulerDegrees({0.0f, 0.0f, 90.0f}));
        auto& rotate = object.Attach<Rotate>();
        rotate.speed = speed;
        rotate.eulerAngles = eulerAngles;
        return rotate;
    }

    engine::Runtime runtime;
};

TEST_F(RotateTest, TurnsAboutItsOwnAxesByAnglesTimesSpeedPerSecond) {
    Rotate& rotate = Make(2.0f, {0.0f, 90.0f, 0.0f});
    const engine::Transform& transform = rotate.GetTransform();
    runtime.RunFrames(30);
    // Half a second: 90 degrees about its own up axis (the world's -x) takes right to -z.
    ExpectNear(transform.Right(), {0.0f, 0.0f, -1.0f});
    // A full second in total: 90 degrees times speed 2 is 180, so right ends opposite to its start
    // at +y.
    runtime.RunFrames(30);
    ExpectNear(transform.Right(), {0.0f, -1.0f, 0.0f});
    // The axis itself does not move.
    ExpectNear(transform.Up(), {-1.0f, 0.0f, 0.0f});
}

TEST_F(RotateTest, FollowsScaledFrameTime) {
    Rotate& rotate = Make(1.0f, {0.0f, 90.0f, 0.0f});
    runtime.SetClockRate(0.0f);
    runtime.RunFrames(60);
    ExpectNear(rotate.GetTransform().Right(), {0.0f, 1.0f, 0.0f});
    runtime.SetClockRate(2.0f);
    runtime.RunFrames(30);
    ExpectNear(rotate.GetTransform().Right(), {0.0f, 0.0f, -1.0f});
}

TEST_F(RotateTest, StandsStillByDefault) {
    engine::SceneObject& object = engine::SceneObject::Create("still");
    object.Attach<Rotate>();
    runtime.RunFrames(10);
    ExpectNear(object.GetTransform().Right(), {1.0f, 0.0f, 0.0f});
}

}  // namespace
