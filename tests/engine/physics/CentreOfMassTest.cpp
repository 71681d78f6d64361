#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/ContactLog.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Rigidbody;
using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A ring shard as the level cuts one: its object on the ring's axis, turned to its sector, its
// box out at the middle of the ring.
class ShardTest : public PhysicsFixture {
protected:
    static constexpr float kOut = 2.4f;

    Rigidbody& Shard(float yawDegrees, const Vector3& axisAt = Vector3(0.0f)) {
        auto& object = Make("shard", axisAt);
        object.GetTransform().SetRotation(engine::YawDegrees(yawDegrees));
        auto& box = object.Attach<engine::BoxCollider>();
        box.SetCenter({kOut, 0.0f, 0.0f});
        box.SetSize({2.4f, 0.4f, 1.8f});
        return object.Attach<Rigidbody>();
    }
};

struct BurstCase {
    const char* name;
    float yaw;
    // Where the box sits seen from the axis, flat.
    Vector3 outward;
};

class ShardBurstTest : public ShardTest, public ::testing::WithParamInterface<BurstCase> {};

// The burst of a ring comes from its axis, where every shard's object stands: each shard must fly
// out toward its own box, not straight up.
TEST_P(ShardBurstTest, ABurstFromTheAxisSendsTheShardOutTowardItsBox) {
    const BurstCase& c = GetParam();
    engine::Physics::SetGravity(Vector3(0.0f));
    Rigidbody& shard = Shard(c.yaw);
    shard.PushFromBlast(10.0f, Vector3(0.0f), 0.0f, 0.0f, engine::PushKind::VelocityStep);
    RunSteps(1);
    ExpectNear(shard.CentreOfMass(), c.outward * kOut + c.outward * (10.0f * kStep), 1e-3f);
    ExpectNear(shard.Velocity(), c.outward * 10.0f, 1e-3f);
    EXPECT_NEAR(glm::length(shard.AngularVelocity()), 0.0f, 1e-4f) << "pushed through its centre";
}

INSTANTIATE_TEST_SUITE_P(Sectors, ShardBurstTest,
                         ::testing::Values(BurstCase{"Yaw0", 0.0f, {1, 0, 0}},
                                           BurstCase{"Yaw90", 90.0f, {0, 0, -1}},
                                           BurstCase{"Yaw180", 180.0f, {-1, 0, 0}},
                                           BurstCase{"Yaw270", 270.0f, {0, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShardTest, AShardLandsFlatOnAFloorUnderItsBoxAndFallsAsleep) {
    auto& floor = Make("floor", {0.0f, -0.5f, 0.0f});
    floor.Attach<engine::BoxCollider>().SetSize({20.0f, 1.0f, 20.0f});
    Rigidbody& shard = Shard(90.0f, {0.0f, 2.0f, 0.0f});
    auto& log = shard.Owner().Attach<ContactLog>();
    RunSteps(200);
    EXPECT_EQ(log.collisionsWith, std::vector<std::string>{"floor"});
    // Resting on its face, where it fell: its mass is over its box, so nothing tips it.
    ExpectNear(shard.CentreOfMass(), {0.0f, 0.2f, -kOut}, 0.02f);
    ExpectNear(shard.GetTransform().Position(), {0.0f, 0.2f, 0.0f}, 0.02f);
    const Vector3 up = shard.GetTransform().Rotation() * Vector3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(up.y, 1.0f, 1e-3f);
    EXPECT_TRUE(shard.IsResting());
}

TEST_F(ShardTest, AShardTurnsAboutItsBoxNotAboutTheAxisItsObjectStandsOn) {
    engine::Physics::SetGravity(Vector3(0.0f));
    Rigidbody& shard = Shard(0.0f);
    RunSteps(1);
    shard.SetAngularVelocity({0.0f, 2.0f, 0.0f});
    RunSteps(25);
    // Half a second at 2 rad/s: one radian about the box's own centre.
    ExpectNear(shard.CentreOfMass(), {kOut, 0.0f, 0.0f}, 1e-3f);
    const Vector3 axis = shard.GetTransform().Position();
    ExpectNear(axis, {kOut - kOut * std::cos(1.0f), 0.0f, kOut * std::sin(1.0f)}, 1e-2f);
}

class MixedBodyTest : public PhysicsFixture {
protected:
    MixedBodyTest() {
        engine::Physics::SetGravity(Vector3(0.0f));
        root.Attach<engine::BoxCollider>().SetSize(Vector3(1.0f));
        body = &root.Attach<Rigidbody>();
    }
    engine::BoxCollider& Box(const Vector3& at, float size) {
        auto& child = Make("part", Vector3(0.0f), &root.GetTransform());
        child.GetTransform().SetLocalPosition(at);
        auto& box = child.Attach<engine::BoxCollider>();
        box.SetSize(Vector3(size));
        return box;
    }

    engine::SceneObject& root = Make("body", {1.0f, 5.0f, 0.0f});
    Rigidbody* body = nullptr;
};

TEST_F(MixedBodyTest, TheCentreWeighsSolidCollidersByVolumeAndLeavesTriggersOut) {
    RunSteps(1);
    ExpectNear(body->CentreOfMass(), {1.0f, 5.0f, 0.0f}, 1e-5f);
    // One unit of volume at the origin and eight at x = 3: the centre is 8/9 of the way.
    Box({3.0f, 0.0f, 0.0f}, 2.0f);
    engine::BoxCollider& sensor = Box({0.0f, -6.0f, 0.0f}, 3.0f);
    sensor.SetIsTrigger(true);
    RunSteps(1);
    ExpectNear(body->CentreOfMass(), {1.0f + 3.0f * 8.0f / 9.0f, 5.0f, 0.0f}, 1e-4f);
    // The transform stays where it was.
    ExpectNear(root.GetTransform().Position(), {1.0f, 5.0f, 0.0f}, 1e-5f);
    // A trigger turned solid weighs in from then on: 27 units at y = -6.
    sensor.SetIsTrigger(false);
    RunSteps(1);
    ExpectNear(body->CentreOfMass(), {1.0f + 24.0f / 36.0f, 5.0f - 6.0f * 27.0f / 36.0f, 0.0f},
               1e-4f);
}

TEST_F(MixedBodyTest, AMovingBodyKeepsItsPaceWhenItsCentreShifts) {
    body->SetVelocity({0.0f, 0.0f, 4.0f});
    RunSteps(10);
    Box({3.0f, 0.0f, 0.0f}, 2.0f);
    RunSteps(10);
    ExpectNear(body->Velocity(), {0.0f, 0.0f, 4.0f}, 1e-4f);
    ExpectNear(root.GetTransform().Position(), {1.0f, 5.0f, 4.0f * 20.0f * kStep}, 1e-3f);
}

TEST_F(MixedBodyTest, ABodyOfTriggersOnlyTurnsAboutItsOwnOrigin) {
    root.FindComponent<engine::BoxCollider>()->SetIsTrigger(true);
    Box({3.0f, 0.0f, 0.0f}, 2.0f).SetIsTrigger(true);
    RunSteps(1);
    ExpectNear(body->CentreOfMass(), {1.0f, 5.0f, 0.0f}, 1e-5f);
}

}  // namespace
}  // namespace physics_test
