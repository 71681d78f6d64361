/*
 * Checks the two moves of RigidbodyExt, which take a body towards a point in equal physics steps
 * and then call back. The frame time equals the physics step of 0.25 seconds, so each Step call
 * runs one physics step and positions can be compared step by step.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "framework/utilities/RigidbodyExt.h"

using engine::SceneObject;
using engine::Vector3;
using namespace tarnwick::Extensions;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

class MoveToPointTest : public testing::Test {
protected:
    MoveToPointTest() {
        runtime.AddSystem(world);
        runtime.SetPhysicsStepSeconds(0.25f);
        body.SetIsMovedByCode(true);
    }
    ~MoveToPointTest() override {
        // The world is declared after the runtime and so destroyed before it; the runtime must
        // shut down and let go of it while it still exists.
        runtime.Shutdown();
        runtime.RemoveSystem(world);
    }

    engine::Runtime runtime;
    engine::PhysicsWorld world;
    SceneObject& object = SceneObject::Create("body");
    engine::Rigidbody& body = object.Attach<engine::Rigidbody>();
};

TEST_F(MoveToPointTest, EqualStepsThenCompletionOneStepLater) {
    std::vector<float> xs;
    int completedAt = -1;
    RigidbodyExt::MoveToPointKinematic(body, body, Vector3(4, 0, 0), 1.0f,
                                       [&] { completedAt = static_cast<int>(xs.size()); });
    xs.push_back(object.GetTransform().Position().x);
    for (int frame = 0; frame < 6; ++frame) {
        runtime.Step(0.25f);
        xs.push_back(object.GetTransform().Position().x);
    }
    // The first move happens at the start, the last in the third step, completion in the fourth.
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 3, 4, 4, 4, 4}));
    // The callback runs before its frame's position is stored, so the list then holds the start
    // and three steps.
    EXPECT_EQ(completedAt, 4);
}

TEST_F(MoveToPointTest, PartialStepCountStopsShort) {
    int completed = 0;
    // 0.6 / 0.25 = 2.4 steps: two whole ones are made, each sized by 2.4, so the body ends at 5
    // and not at 6.
    RigidbodyExt::MoveToPoint(body, body, Vector3(6, 0, 0), 0.6f, [&] { ++completed; });
    for (int frame = 0; frame < 5; ++frame) runtime.Step(0.25f);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(object.GetTransform().Position().x, 5.0f, 1e-4f);  // two steps of 6 / 2.4
}

TEST_F(MoveToPointTest, TooShortATimeCompletesAtOnceWithoutMoving) {
    int completed = 0;
    RigidbodyExt::MoveToPointKinematic(body, body, Vector3(6, 0, 0), 0.2f, [&] { ++completed; });
    EXPECT_EQ(completed, 1);
    // A NaN time must move nothing either, and a null callback must be accepted.
    RigidbodyExt::MoveToPointKinematic(body, body, Vector3(6, 0, 0), kNaN, nullptr);
    runtime.Step(0.25f);
    EXPECT_EQ(object.GetTransform().Position(), Vector3(0));
}

}  // namespace
