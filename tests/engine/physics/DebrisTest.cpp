#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/ContactLog.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Rigidbody;
using engine::SceneObject;
using engine::Vector3;
using Names = std::vector<std::string>;

// A ring shard's box (0.6 x 0.4 x 0.6 m) that flies as debris.
class DebrisTest : public PhysicsFixture {
protected:
    Rigidbody& Shard(const std::string& name, const Vector3& at, bool debris = true) {
        SceneObject& object = Make(name, at);
        object.Attach<engine::BoxCollider>().SetSize({0.6f, 0.4f, 0.6f});
        auto& body = object.Attach<Rigidbody>();
        body.SetIsDebris(debris);
        return body;
    }
    SceneObject& Floor(const std::string& name, float top, float x = 0.0f) {
        SceneObject& floor = Make(name, {x, top - 0.25f, 0.0f});
        floor.Attach<engine::BoxCollider>().SetSize({8.0f, 0.5f, 8.0f});
        return floor;
    }
    // An upright pillar as the level's: radius 1.2, 18 m from end to end, centred on y = 0.
    SceneObject& Pillar() {
        SceneObject& pillar = Make("pillar", {0.0f, 0.0f, 0.0f});
        auto& capsule = pillar.Attach<engine::CapsuleCollider>();
        capsule.SetRadius(1.2f);
        capsule.SetHeight(18.0f);
        return pillar;
    }
    int StepsToSleep(const Rigidbody& body, int limit) {
        for (int step = 1; step <= limit; ++step) {
            RunSteps(1);
            if (body.IsResting()) return step;
        }
        return limit + 1;
    }
};

TEST_F(DebrisTest, FallsAsBulletIntegratesAFreeBody) {
    Rigidbody& body = Shard("shard", {0.0f, 10.0f, 0.0f});
    RunSteps(50);
    // Each step adds g x 0.02 s to the speed, then moves by the new speed: after n steps the
    // drop is g x 0.02^2 x n(n+1)/2.
    EXPECT_NEAR(body.Position().y, 10.0f - 9.81f * 0.0004f * 1275.0f, 1e-4f);
    EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-4f);
}

// Today's look: thrown and spinning with nothing in the way, debris flies exactly as the same
// body does under Bullet.
TEST_F(DebrisTest, FliesAndTurnsAsTheSameBodyDoesUnderBullet) {
    Rigidbody& debris = Shard("debris", {0.0f, 0.0f, 0.0f});
    Rigidbody& solid = Shard("solid", {50.0f, 0.0f, 0.0f}, false);
    for (Rigidbody* body : {&debris, &solid}) {
        body->SetVelocity({3.0f, 6.0f, -1.0f});
        body->SetAngularVelocity({4.0f, -2.0f, 7.0f});
        body->PushFromBlast(500.0f, body->Position() - Vector3(1.0f, 0.0f, 0.0f), 500.0f, 0.5f);
    }
    RunSteps(60);
    const Vector3 apart = solid.Position() - debris.Position();
    EXPECT_NEAR(apart.x, 50.0f, 1e-3f);
    EXPECT_NEAR(apart.y, 0.0f, 1e-3f);
    EXPECT_NEAR(apart.z, 0.0f, 1e-3f);
    EXPECT_NEAR(std::abs(glm::dot(solid.Rotation(), debris.Rotation())), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(solid.Velocity() - debris.Velocity()), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(solid.AngularVelocity() - debris.AngularVelocity()), 0.0f, 1e-3f);
}

TEST_F(DebrisTest, PlacedByCodeItFliesOnFromWhereItWasPut) {
    Rigidbody& body = Shard("shard", {0.0f, 0.0f, 0.0f});
    body.SetAffectedByGravity(false);
    body.SetAngularVelocity({0.0f, 0.0f, 1.0f});
    RunSteps(10);
    const engine::Quaternion put = engine::YawDegrees(90.0f);
    body.Owner().GetTransform().SetPositionAndRotation({5.0f, 0.0f, 0.0f}, put);
    RunSteps(1);
    EXPECT_NEAR(body.Position().x, 5.0f, 1e-4f);
    // One more step of 0.02 rad about z from the new orientation, not from the old one.
    EXPECT_GT(std::abs(glm::dot(body.Rotation(), put)), 0.9999f);
}

TEST_F(DebrisTest, LandsOnTheGroundOnceSlidesToAStopAndSleeps) {
    Floor("floor", 0.0f);
    Rigidbody& body = Shard("shard", {0.0f, 2.0f, 0.0f});
    auto& log = body.Owner().Attach<ContactLog>();
    body.SetVelocity({2.0f, 0.0f, 0.0f});
    const int steps = StepsToSleep(body, 300);
    ASSERT_LE(steps, 300);
    EXPECT_NEAR(body.Position().y, 0.2f, 0.01f);
    EXPECT_GT(body.Position().x, 0.5f) << "it slid on before friction stopped it";
    EXPECT_LT(body.Position().x, 3.0f);
    EXPECT_NEAR(std::abs(glm::dot(body.Rotation(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f))),
                1.0f, 1e-3f)
        << "a flat fall lands flat";
    RunSteps(50);
    EXPECT_TRUE(body.IsResting());
    EXPECT_NEAR(body.Position().y, 0.2f, 0.01f);
    body.Wake();
    RunSteps(60);
    EXPECT_EQ(log.collisionsWith, Names{"floor"}) << "one landing, however long it lay asleep";
    ASSERT_EQ(log.collisions.size(), 1u);
}

TEST_F(DebrisTest, ItsLandingReachesBothSidesWithTheWayOutAndTheSpeedOfImpact) {
    SceneObject& floor = Floor("floor", 0.0f);
    auto& floorLog = floor.Attach<ContactLog>();
    Rigidbody& body = Shard("shard", {0.0f, 1.0f, 0.0f});
    auto& log = body.Owner().Attach<ContactLog>();
    engine::Collision landing;
    log.onCollision = [&](const engine::Collision& c) { landing = c; };
    RunSteps(30);
    EXPECT_EQ(floorLog.collisionsWith, Names{"shard"});
    ASSERT_EQ(log.collisionsWith, Names{"floor"});
    EXPECT_EQ(landing.rigidbody, nullptr) << "the floor has no body";
    ASSERT_GT(landing.pointCount, 0);
    // Seen from the shard, the floor comes up at it: about 4 m/s after a drop of 0.8 m, of which
    // the step before it touched took some away; at rest it would be nothing.
    EXPECT_GT(landing.closingVelocity.y, 1.5f);
    EXPECT_NEAR(landing.contacts[0].normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(landing.contacts[0].point.y, 0.0f, 0.2f);
}

TEST_F(DebrisTest, ATiltedSpinningShardComesToRestOnTheGround) {
    Floor("floor", 0.0f);
    Rigidbody& body = Shard("shard", {0.0f, 1.5f, 0.0f});
    body.Owner().GetTransform().SetRotation(engine::Quaternion(glm::radians(Vector3(30, 10, 50))));
    body.SetAngularVelocity({3.0f, 1.0f, -2.0f});
    ASSERT_LE(StepsToSleep(body, 400), 400);
    // At rest it lies on one of its faces: its centre 0.2 or 0.3 m above the ground.
    const float y = body.Position().y;
    EXPECT_TRUE(std::abs(y - 0.2f) < 0.02f || std::abs(y - 0.3f) < 0.02f) << y;
}

TEST_F(DebrisTest, ThePillarStopsAShardThrownAtIt) {
    Pillar();
    Rigidbody& body = Shard("shard", {4.0f, 0.0f, 0.0f});
    body.SetVelocity({-20.0f, 0.0f, 0.0f});
    for (int step = 0; step < 50; ++step) {
        RunSteps(1);
        // No corner of the 0.6 x 0.6 box may pass into the pillar of radius 1.2.
        ASSERT_GT(body.Position().x, 1.2f + 0.3f - 0.02f) << "step " << step;
    }
    // Thrown at 20 m/s, any bounce would send it back at several metres a second.
    EXPECT_LT(body.Velocity().x, 0.5f) << "no bounce";
    EXPECT_LT(body.Position().x, 2.2f) << "it stays by the pillar";
}

TEST_F(DebrisTest, ARoundBodyRestsOnThePillarsTop) {
    Pillar();
    SceneObject& ball = Make("ball", {0.0f, 12.0f, 0.0f});
    ball.Attach<engine::SphereCollider>().SetRadius(0.25f);
    auto& body = ball.Attach<Rigidbody>();
    body.SetIsDebris(true);
    ASSERT_LE(StepsToSleep(body, 300), 300);
    EXPECT_NEAR(body.Position().y, 9.0f + 0.25f, 0.01f);
}

TEST_F(DebrisTest, MeetsNeitherBodiesNorTriggersNorLayersItsLayerDoesNotMeet) {
    constexpr int kDebrisLayer = 8;
    constexpr int kElsewhere = 9;
    engine::Physics::SetLayersCollide(kDebrisLayer, kElsewhere, false);
    Floor("floor", -6.0f).SetLayer(kElsewhere);
    SceneObject& zone = Make("zone", {0.0f, -2.0f, 0.0f});
    auto& box = zone.Attach<engine::BoxCollider>();
    box.SetSize({4.0f, 1.0f, 4.0f});
    box.SetIsTrigger(true);
    auto& zoneLog = zone.Attach<ContactLog>();
    Rigidbody& crate = Shard("crate", {0.0f, -4.0f, 0.0f}, false);
    crate.SetAffectedByGravity(false);
    Rigidbody& body = Shard("shard", {0.0f, 0.0f, 0.0f});
    body.Owner().SetLayer(kDebrisLayer);
    auto& log = body.Owner().Attach<ContactLog>();
    RunSteps(75);
    EXPECT_LT(body.Position().y, -8.0f) << "through the trigger, the crate and the floor";
    EXPECT_NEAR(crate.Position().y, -4.0f, 1e-4f) << "the crate was not pushed";
    EXPECT_TRUE(log.triggers.empty());
    EXPECT_TRUE(log.collisionsWith.empty());
    EXPECT_TRUE(zoneLog.triggers.empty());
}

TEST_F(DebrisTest, LandsOnAKinematicBodysSolidCollider) {
    SceneObject& lift = Floor("lift", 0.0f);
    lift.Attach<Rigidbody>().SetIsMovedByCode(true);
    Rigidbody& body = Shard("shard", {0.0f, 1.0f, 0.0f});
    ASSERT_LE(StepsToSleep(body, 300), 300);
    EXPECT_NEAR(body.Position().y, 0.2f, 0.01f);
}

TEST_F(DebrisTest, WakesAndFallsWhenWhatItRestsOnGoesAway) {
    SceneObject& floor = Floor("floor", 0.0f);
    Rigidbody& body = Shard("shard", {0.0f, 0.5f, 0.0f});
    ASSERT_LE(StepsToSleep(body, 300), 300);
    floor.SetActive(false);
    RunSteps(25);
    EXPECT_FALSE(body.IsResting());
    EXPECT_LT(body.Position().y, -0.5f);
}

TEST_F(DebrisTest, ThrownFromEitherSideOfThePillarTheFlightsMirrorEachOther) {
    Pillar();
    Floor("floor", -9.0f);
    Rigidbody& a = Shard("a", {2.2f, 0.0f, 0.0f});
    Rigidbody& b = Shard("b", {2.2f, 0.0f, 0.0f});
    // b is a on the other side of the pillar, turned half a turn about its axis.
    b.Owner().GetTransform().SetPositionAndRotation({-2.2f, 0.0f, 0.0f},
                                                    engine::YawDegrees(180.0f));
    a.SetVelocity({-3.0f, 4.0f, 1.0f});
    b.SetVelocity({3.0f, 4.0f, -1.0f});
    for (int step = 0; step < 200; ++step) {
        RunSteps(1);
        const Vector3 pa = a.Position();
        const Vector3 pb = b.Position();
        ASSERT_NEAR(pa.x, -pb.x, 1e-3f) << "step " << step;
        ASSERT_NEAR(pa.y, pb.y, 1e-3f) << "step " << step;
        ASSERT_NEAR(pa.z, -pb.z, 1e-3f) << "step " << step;
    }
}

TEST_F(DebrisTest, NoLongerDebrisItMeetsBodiesAndTriggersAgain) {
    SceneObject& zone = Make("zone", {0.0f, -1.0f, 0.0f});
    auto& box = zone.Attach<engine::BoxCollider>();
    box.SetSize({4.0f, 1.0f, 4.0f});
    box.SetIsTrigger(true);
    Rigidbody& body = Shard("shard", {0.0f, 0.0f, 0.0f});
    auto& log = body.Owner().Attach<ContactLog>();
    RunSteps(2);
    body.SetIsDebris(false);
    RunSteps(20);
    EXPECT_EQ(log.triggers, Names{"zone"});
}

}  // namespace
}  // namespace physics_test
