/*
 * Lets a box fall onto a static floor, waits until its body sleeps, and checks that sleep saves
 * work without changing what the game sees. StepsToSleep drives the simulation one step at a time
 * until the body rests; most tests call it first and then wake the shard, move something or take
 * the floor away. The contact log shows whether a contact was reported a second time. The last
 * test covers the limits of the sleep delay setting itself.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Log.h"
#include "tests/engine/physics/ContactLog.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Physics;
using engine::Vector3;
using Names = std::vector<std::string>;

// A shard of 0.6 x 0.4 x 0.6 m let go a hand's breadth above a static floor whose top is at 0.
class SleepTest : public PhysicsFixture {
protected:
    SleepTest() {
        floor.Attach<engine::BoxCollider>().SetSize({8.0f, 0.5f, 8.0f});
        // Half the height is 0.2, so the shard starts with its underside at 0.1 and rests with its
        // centre at y = 0.2, the height checked in the tests.
        shard.Attach<engine::BoxCollider>().SetSize({0.6f, 0.4f, 0.6f});
        body = &shard.Attach<engine::Rigidbody>();
        log = &shard.Attach<ContactLog>();
    }
    // Steps until the shard sleeps, at most `limit`.
    int StepsToSleep(int limit) {
        for (int step = 1; step <= limit; ++step) {
            RunSteps(1);
            if (body->IsResting()) return step;
        }
        // One more than the limit means it never slept, which makes the ASSERT_LE on the result
        // fail.
        return limit + 1;
    }

    engine::SceneObject& floor = Make("floor", {0.0f, -0.25f, 0.0f});
    engine::SceneObject& shard = Make("shard", {0.0f, 0.3f, 0.0f});
    engine::Rigidbody* body = nullptr;
    ContactLog* log = nullptr;
};

TEST_F(SleepTest, AShardThatComesToRestSleepsHalfASecondLater) {
    EXPECT_FLOAT_EQ(Physics::SleepDelay(), 0.5f);
    // About 0.1 s to land and settle, then 25 steps at rest.
    const int steps = StepsToSleep(100);
    EXPECT_GE(steps, 25);
    EXPECT_LE(steps, 40);
    EXPECT_NEAR(shard.GetTransform().Position().y, 0.2f, 0.01f);
}

TEST_F(SleepTest, ALongerDelayKeepsItAwakeLonger) {
    Physics::SetSleepDelay(1.5f);
    const int steps = StepsToSleep(200);
    // 1.5 s are 75 steps of 0.02 s; the other 15 leave room for landing and settling.
    EXPECT_GE(steps, 75);
    EXPECT_LE(steps, 90);
}

TEST_F(SleepTest, AsleepItGoesOnTouchingTheFloorAndLandsNoSecondTimeWhenWoken) {
    ASSERT_LE(StepsToSleep(100), 100);
    RunSteps(50);
    EXPECT_TRUE(body->IsResting());
    EXPECT_NEAR(shard.GetTransform().Position().y, 0.2f, 0.01f);
    body->Wake();
    RunSteps(60);
    // One entry after sleeping and waking: the contact has to outlive the sleep, or waking would
    // count as a new landing.
    EXPECT_EQ(log->collisionsWith, Names{"floor"});
    EXPECT_NEAR(shard.GetTransform().Position().y, 0.2f, 0.01f);
}

TEST_F(SleepTest, AsleepInATriggerItIsNotEnteredAgainWhenWoken) {
    auto& zone = Make("zone", {0.0f, 0.5f, 0.0f});
    auto& box = zone.Attach<engine::BoxCollider>();
    // The zone spans y = 0 to 1, so the shard is inside it from the start and through its rest.
    box.SetSize({2.0f, 1.0f, 2.0f});
    box.SetIsTrigger(true);
    ASSERT_LE(StepsToSleep(100), 100);
    RunSteps(50);
    body->Wake();
    RunSteps(60);
    EXPECT_EQ(log->triggers, Names{"zone"});
}

TEST_F(SleepTest, AsleepItIsFoundWhereCodeMovesIt) {
    ASSERT_LE(StepsToSleep(100), 100);
    shard.GetTransform().SetPosition({3.0f, 0.2f, 0.0f});
    engine::RayHit hit;
    // Asked before a step has run, then again after five. The floor reaches to x = 4 and lies
    // under this ray too, but it has no body, so a miss of the shard would show as a null
    // rigidbody.
    ASSERT_TRUE(Physics::CastRay({3.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.rigidbody, body);
    RunSteps(5);
    ASSERT_TRUE(Physics::CastRay({3.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_NEAR(hit.point.y, 0.4f, 0.01f);
}

TEST_F(SleepTest, AsleepOnAFloorThatGoesAwayItFalls) {
    ASSERT_LE(StepsToSleep(100), 100);
    // A sleeping body does not fall by itself; losing its support has to wake it. In 0.6 s it then
    // drops about 1.7 m.
    floor.FindComponent<engine::BoxCollider>()->SetEnabled(false);
    RunSteps(30);
    EXPECT_LT(shard.GetTransform().Position().y, -1.0f);
}

TEST_F(SleepTest, AStaticColliderMovedUnderItIsFoundWhereItWasMoved) {
    ASSERT_LE(StepsToSleep(100), 100);
    auto& wall = Make("wall", {0.0f, 0.5f, 6.0f});
    wall.Attach<engine::BoxCollider>().SetSize({1.0f, 1.0f, 1.0f});
    RunSteps(3);
    wall.GetTransform().SetPosition({-6.0f, 0.5f, 0.0f});
    RunSteps(3);
    engine::RayHit hit;
    // The floor ends at x = -4, so the wall is the one collider this ray can meet.
    ASSERT_TRUE(Physics::CastRay({-6.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider, wall.FindComponent<engine::BoxCollider>());
}

TEST(SleepDelay, IsRefusedUnlessPositiveAndFiniteAndNeedsAWorld) {
    engine::Runtime runtime;
    {
        engine::ScopedLogCapture log;
        Physics::SetSleepDelay(1.0f);
        EXPECT_EQ(log->Texts(engine::LogLevel::Error).size(), 1u);
        EXPECT_FLOAT_EQ(Physics::SleepDelay(), 0.5f);
    }
    engine::PhysicsWorld world;
    engine::ScopedLogCapture log;
    // NaN compares false with every number, so a test for value <= 0 would not catch it.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()})
        Physics::SetSleepDelay(bad);
    EXPECT_EQ(log->Texts(engine::LogLevel::Error).size(), 4u);
    EXPECT_FLOAT_EQ(Physics::SleepDelay(), 0.5f);
}

}  // namespace
}  // namespace physics_test
