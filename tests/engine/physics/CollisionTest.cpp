/*
 * Drops or throws a crate in a small world and checks which contact callbacks arrive, what they
 * carry and where the bodies end up. The fixture puts a ContactLog on both the floor and the
 * crate; the world fills those logs while RunSteps advances it, and the tests then read names,
 * records and transforms. One step is 0.02 s, so a step count has to cover the fall before a log
 * is read. The last suite acts instead of just reading: a hook in the first log changes the floor
 * during the callback itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/ContactLog.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Vector3;
using Names = std::vector<std::string>;

// A crate of 0.5 m dropped from 3 m onto a static floor whose top is at y = 0.
class CollisionTest : public PhysicsFixture {
protected:
    // The member initialisers have already made both objects when this body runs, and the base
    // class made the runtime and the world before them. The pointers to the body and the logs can
    // be filled in only here, once the components are attached.
    CollisionTest() {
        floor.Attach<engine::BoxCollider>().SetSize({6.0f, 0.5f, 6.0f});
        crate.Attach<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        body = &crate.Attach<engine::Rigidbody>();
        floorLog = &floor.Attach<ContactLog>();
        crateLog = &crate.Attach<ContactLog>();
    }

    engine::SceneObject& floor = Make("floor", {0.0f, -0.25f, 0.0f});
    engine::SceneObject& crate = Make("crate", {0.0f, 3.0f, 0.0f});
    engine::Rigidbody* body = nullptr;
    ContactLog* floorLog = nullptr;
    ContactLog* crateLog = nullptr;
};

// The crate's underside starts at 2.75 m and needs about 0.75 s, some 37 steps, to land; the
// remaining steps let it settle. A single name in each log shows that lying on the floor for
// seconds adds no further contact.
TEST_F(CollisionTest, AFallingBodyLandsOnAStaticBoxOnceAndRestsThere) {
    RunSteps(300);
    EXPECT_EQ(crateLog->collisionsWith, Names{"floor"});
    EXPECT_EQ(floorLog->collisionsWith, Names{"crate"});
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.25f, 0.02f);
    EXPECT_NEAR(crate.GetTransform().Position().x, 0.0f, 1e-3f);
    EXPECT_TRUE(body->IsResting());
    EXPECT_TRUE(crateLog->triggers.empty());
}

TEST_F(CollisionTest, TheCollisionRecordNamesTheOtherSideAndTheImpact) {
    // Falling 2.75 m before the faces meet: about 7.3 m/s.
    const float impact = std::sqrt(2.0f * 9.81f * 2.75f);
    RunSteps(300);
    ASSERT_EQ(crateLog->collisions.size(), 1u);
    const engine::Collision& onCrate = crateLog->collisions[0];
    EXPECT_EQ(onCrate.collider, floor.FindComponent<engine::BoxCollider>());
    EXPECT_EQ(onCrate.rigidbody, nullptr);
    // The velocity is the other side's minus the receiver's own: 0 - (-7.3) = +7.3 for the crate,
    // and -7.3 - 0 = -7.3 in the floor's record below.
    EXPECT_NEAR(onCrate.closingVelocity.y, impact, 0.3f) << "the floor comes up at the crate";
    ASSERT_GE(onCrate.pointCount, 1);
    for (int i = 0; i < onCrate.pointCount; ++i) {
        const engine::ContactPoint& p = onCrate.GetPoint(i);
        EXPECT_NEAR(p.point.y, 0.0f, 0.2f);
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "from the floor toward the crate";
        EXPECT_EQ(p.ownCollider, crate.FindComponent<engine::BoxCollider>());
        EXPECT_EQ(p.touchedCollider, onCrate.collider);
    }
    // Valid indices end at pointCount - 1, so the first index past them has to throw.
    EXPECT_THROW(onCrate.GetPoint(onCrate.pointCount), std::out_of_range);

    ASSERT_EQ(floorLog->collisions.size(), 1u);
    const engine::Collision& onFloor = floorLog->collisions[0];
    EXPECT_EQ(onFloor.rigidbody, body);
    EXPECT_NEAR(onFloor.closingVelocity.y, -impact, 0.3f);
    EXPECT_NEAR(onFloor.GetPoint(0).normal.y, -1.0f, 1e-3f);
}

TEST_F(CollisionTest, TwoBodiesThatMeetBothHearOfIt) {
    body->SetAffectedByGravity(false);
    crate.GetTransform().SetPosition({-2.0f, 2.0f, 0.0f});
    auto& ball = Make("ball", {2.0f, 2.0f, 0.0f});
    ball.Attach<engine::SphereCollider>();
    auto& ballBody = ball.Attach<engine::Rigidbody>();
    ballBody.SetAffectedByGravity(false);
    auto& ballLog = ball.Attach<ContactLog>();
    // The centres are 4 m apart and close at 6 m/s, 0.12 m a step, so the two meet within 34 steps
    // and the rest of the 60 shows how they part.
    body->SetVelocity({3.0f, 0.0f, 0.0f});
    ballBody.SetVelocity({-3.0f, 0.0f, 0.0f});
    RunSteps(60);
    EXPECT_EQ(crateLog->collisionsWith, Names{"ball"});
    EXPECT_EQ(ballLog.collisionsWith, Names{"crate"});
    ASSERT_EQ(ballLog.collisions.size(), 1u);
    EXPECT_EQ(ballLog.collisions[0].rigidbody, body);
    // Seen from the ball, the crate comes at 3 - (-3) = 6 m/s.
    EXPECT_NEAR(ballLog.collisions[0].closingVelocity.x, 6.0f, 1e-3f);
    EXPECT_LT(body->Velocity().x, 1.0f) << "they stopped each other";
    EXPECT_GT(ballBody.Velocity().x, -1.0f);
}

// Bounds are worked out where a body is at each step, not swept ahead: a body that covers half
// its own size in one step must still be stopped by a wall in the step that it reaches it.
TEST_F(CollisionTest, AFastBodyIsStoppedByAThinWallAndNeverPassesIt) {
    body->SetAffectedByGravity(false);
    crate.GetTransform().SetPosition({-3.0f, 2.0f, 0.0f});
    auto& wall = Make("wall", {0.0f, 2.0f, 0.0f});
    wall.Attach<engine::BoxCollider>().SetSize({0.3f, 3.0f, 3.0f});
    // 0.24 m a step.
    body->SetVelocity({12.0f, 0.0f, 0.0f});
    // Keeps the furthest point the leading face had reached at the end of a step, so a crate that
    // went through and was pushed back would still show. The face starts at -2.75 and the wall's
    // near face is at -0.15: 2.6 / 0.24 puts the contact in the 11th step.
    float front = -1e9f;
    for (int step = 0; step < 60; ++step) {
        RunSteps(1);
        front = std::max(front, crate.GetTransform().Position().x + 0.25f);
    }
    EXPECT_LT(front, 0.15f) << "the crate came out of the far face";
    EXPECT_LT(crate.GetTransform().Position().x, -0.15f);
    EXPECT_LE(body->Velocity().x, 0.01f);
    EXPECT_EQ(crateLog->collisionsWith, Names{"wall"});
}

TEST_F(CollisionTest, ABodyWithADisabledColliderFallsThrough) {
    // The body itself stays active, so gravity still pulls the crate: 60 steps take it about 7.2 m
    // down, well past the limit of -1.
    crate.FindComponent<engine::BoxCollider>()->SetEnabled(false);
    RunSteps(60);
    EXPECT_LT(crate.GetTransform().Position().y, -1.0f);
    EXPECT_TRUE(crateLog->collisionsWith.empty());
    EXPECT_TRUE(floorLog->collisionsWith.empty());
}

// A component that answers a landing by switching the floor off, hiding it or destroying it ends
// the contact for the components after it on the same object.
enum class FloorReaction { DisableCollider, DeactivateObject, DestroyObject };

class FirstLandingTest : public CollisionTest,
                         public ::testing::WithParamInterface<FloorReaction> {};

TEST_P(FirstLandingTest, TheComponentsAfterTheOneThatReactedHearNothing) {
    // ContactLog writes the floor's name before it calls this hook, so crateLog keeps its entry
    // even though the hook then ends the contact. The entry is a string and outlives a destroyed
    // floor.
    crateLog->onCollision = [](const engine::Collision& collision) {
        engine::Collider& floorCollider = *collision.collider;
        switch (GetParam()) {
            case FloorReaction::DisableCollider:
                floorCollider.SetEnabled(false);
                break;
            case FloorReaction::DeactivateObject:
                floorCollider.Owner().SetActive(false);
                break;
            case FloorReaction::DestroyObject:
                engine::Destroy(floorCollider.Owner());
                break;
        }
    };
    // Attached after crateLog, so its turn in the same landing comes later, when the floor is
    // already off, hidden or destroyed.
    auto& beside = crate.Attach<ContactLog>();
    RunSteps(60);
    EXPECT_EQ(crateLog->collisionsWith, Names{"floor"});
    EXPECT_TRUE(beside.collisionsWith.empty());
}

INSTANTIATE_TEST_SUITE_P(Reactions, FirstLandingTest,
                         ::testing::Values(FloorReaction::DisableCollider,
                                           FloorReaction::DeactivateObject,
                                           FloorReaction::DestroyObject));

}  // namespace
}  // namespace physics_test
