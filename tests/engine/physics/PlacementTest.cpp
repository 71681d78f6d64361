/*
 * Checks where colliders really are, mostly by casting rays at them and comparing the distance
 * with one worked out from size, scale and position. A collider takes its place from its own
 * transform, from the transforms above it and from the nearest body on its object or above, which
 * may appear, move or be destroyed during a test. OwningBody tells which body holds it, and the
 * ray tells whether the shape followed. The last two tests make their own world to check its
 * lifetime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/Log.h"
#include "tests/engine/physics/ContactLog.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Physics;
using engine::RayHit;
using engine::Vector3;

// Distance from `from` along `direction` to the first collider, or -1.
float Probe(const Vector3& from, const Vector3& direction) {
    // A hit has a distance of zero or more, so the tests read a result below zero as a miss.
    RayHit hit;
    return Physics::CastRay(from, direction, hit) ? hit.distance : -1.0f;
}

using PlacementTest = PhysicsFixture;

// The gate's top is at 0.5, so a ray from y = 5 travels 4.5. After the turn the old place must be
// empty as well as the new one filled, which shows that the shape moved and left nothing behind.
TEST_F(PlacementTest, AStaticColliderFollowsItsTransformWhenAnAncestorTurns) {
    auto& tower = Make("tower", Vector3(0.0f));
    auto& gate = Make("gate", Vector3(0.0f), &tower.GetTransform());
    gate.GetTransform().SetLocalPosition({2.4f, 0.0f, 0.0f});
    gate.Attach<engine::BoxCollider>().SetSize({0.2f, 1.0f, 1.0f});
    const Vector3 down{0.0f, -1.0f, 0.0f};
    EXPECT_NEAR(Probe({2.4f, 5.0f, 0.0f}, down), 4.5f, 1e-3f);

    tower.GetTransform().RotateAroundUp(90.0f);  // +x turns to -z
    RunSteps(1);
    EXPECT_LT(Probe({2.4f, 5.0f, 0.0f}, down), 0.0f);
    EXPECT_NEAR(Probe({0.0f, 5.0f, -2.4f}, down), 4.5f, 1e-3f);
}

// No step runs between the changes and the rays, so queries must see a new size or scale at once.
// The expected distances are 10 minus the near surface: 10 - (2 + 1) = 7, then 10 - (4 + 2) = 4,
// then 10 - (4 + 1) = 5.
TEST_F(PlacementTest, ColliderDimensionsCentreAndScaleShapeTheVolume) {
    auto& object = Make("object", Vector3(0.0f));
    auto& sphere = object.Attach<engine::SphereCollider>();
    sphere.SetRadius(1.0f);
    sphere.SetCenter({0.0f, 0.0f, 2.0f});
    const Vector3 fromFar{0.0f, 0.0f, 10.0f};
    const Vector3 back{0.0f, 0.0f, -1.0f};
    EXPECT_NEAR(Probe(fromFar, back), 7.0f, 1e-3f);

    object.GetTransform().SetLocalScale(Vector3(2.0f));  // centre at 4, radius 2
    EXPECT_NEAR(Probe(fromFar, back), 4.0f, 1e-3f);

    sphere.SetRadius(0.5f);  // radius 1
    EXPECT_NEAR(Probe(fromFar, back), 5.0f, 1e-3f);
}

TEST_F(PlacementTest, BoxAndCapsuleTakeTheirAuthoredSizes) {
    auto& box = Make("box", {0.0f, 0.0f, 0.0f});
    box.Attach<engine::BoxCollider>().SetSize({1.0f, 4.0f, 2.0f});
    EXPECT_NEAR(Probe({0.0f, 10.0f, 0.0f}, {0, -1, 0}), 8.0f, 1e-3f);
    EXPECT_NEAR(Probe({0.0f, 0.0f, 10.0f}, {0, 0, -1}), 9.0f, 1e-3f);

    auto& pill = Make("pill", {10.0f, 0.0f, 0.0f});
    auto& capsule = pill.Attach<engine::CapsuleCollider>();
    // The height counts from cap to cap, so the top is at 1.5 and the side at the radius, 0.5.
    // Direction 2 lays the long axis along z, which brings the surface facing that ray from 0.5
    // out to 1.5.
    capsule.SetRadius(0.5f);
    capsule.SetHeight(3.0f);
    // Bullet casts rays against rounded shapes to a few millimetres.
    const float roundShapeTolerance = 5e-3f;
    EXPECT_NEAR(Probe({10.0f, 10.0f, 0.0f}, {0, -1, 0}), 8.5f, roundShapeTolerance)
        << "cap to cap: 3";
    EXPECT_NEAR(Probe({10.0f, 0.0f, 10.0f}, {0, 0, -1}), 9.5f, roundShapeTolerance);
    capsule.SetDirection(2);
    EXPECT_NEAR(Probe({10.0f, 0.0f, 10.0f}, {0, 0, -1}), 8.5f, roundShapeTolerance);
}

// A refused value leaves the earlier one in place, here the defaults of size 1, radius 0.5 and
// direction 1. NaN needs its own case because it compares false with everything, so a plain test
// for a negative size would let it pass.
TEST_F(PlacementTest, BadDimensionsAreRefusedWithAnErrorLine) {
    auto& object = Make("object", Vector3(0.0f));
    auto& box = object.Attach<engine::BoxCollider>();
    auto& capsule = object.Attach<engine::CapsuleCollider>();
    engine::ScopedLogCapture log;
    box.SetSize({1.0f, -1.0f, 1.0f});
    box.SetSize({1.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f});
    capsule.SetRadius(-0.1f);
    capsule.SetDirection(3);
    EXPECT_EQ(box.Size(), Vector3(1.0f));
    EXPECT_FLOAT_EQ(capsule.Radius(), 0.5f);
    EXPECT_EQ(capsule.Direction(), 1);
    EXPECT_EQ(log->Texts(engine::LogLevel::Error).size(), 4u);
}

// The sphere has no body of its own and belongs to the one on its parent. Its top is at 10.25,
// hence 20 - 10.25 = 9.75. Moving the segment afterwards has to shift the shape within the body
// without waiting for a step.
TEST_F(PlacementTest, CollidersOnABodysDescendantsMoveWithTheBodyAndWithTheirOwnTransforms) {
    auto& player = Make("player", {0.0f, 10.0f, 0.0f});
    auto& body = player.Attach<engine::Rigidbody>();
    body.SetAffectedByGravity(false);
    auto& segment = Make("segment", Vector3(0.0f), &player.GetTransform());
    segment.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    auto& sphere = segment.Attach<engine::SphereCollider>();
    sphere.SetRadius(0.25f);
    EXPECT_EQ(sphere.OwningBody(), &body);

    body.SetVelocity({0.0f, 0.0f, 5.0f});
    RunSteps(10);  // the body moved 1 m along z
    EXPECT_NEAR(Probe({1.0f, 20.0f, 1.0f}, {0, -1, 0}), 9.75f, 1e-3f);

    segment.GetTransform().SetLocalPosition({-1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(Probe({-1.0f, 20.0f, 1.0f}, {0, -1, 0}), 9.75f, 1e-3f);
    EXPECT_LT(Probe({1.0f, 20.0f, 1.0f}, {0, -1, 0}), 0.0f);
}

TEST_F(PlacementTest, AColliderThatMovesUnderABodyBecomesPartOfIt) {
    auto& crate = Make("crate", {0.0f, 10.0f, 0.0f});
    auto& body = crate.Attach<engine::Rigidbody>();
    body.SetAffectedByGravity(false);
    auto& loose = Make("loose", {3.0f, 10.0f, 0.0f});
    auto& box = loose.Attach<engine::BoxCollider>();
    RunSteps(1);
    EXPECT_EQ(box.OwningBody(), nullptr);

    // Taking a new parent keeps the box at its world position, (3, 10, 0). Ten steps at 5 m/s then
    // carry it down 1 m with the crate, so its top is at 9.5 and the ray travels 10.5.
    loose.GetTransform().SetParent(&crate.GetTransform());
    body.SetVelocity({0.0f, -5.0f, 0.0f});
    RunSteps(10);
    EXPECT_EQ(box.OwningBody(), &body);
    EXPECT_NEAR(loose.GetTransform().Position().y, 9.0f, 1e-3f);
    EXPECT_NEAR(Probe({3.0f, 20.0f, 0.0f}, {0, -1, 0}), 10.5f, 1e-3f);
}

// A tower turned by code as one kinematic body: its gates go round with it, a gate moved on the
// tower goes where it was put, and a scaled tower scales its gates.
TEST_F(PlacementTest, CollidersOfAKinematicBodyTurnedByCodeFollowItAndTheirOwnMoves) {
    auto& tower = Make("tower", Vector3(0.0f));
    tower.Attach<engine::Rigidbody>().SetIsMovedByCode(true);
    auto& gate = Make("gate", Vector3(0.0f), &tower.GetTransform());
    gate.GetTransform().SetLocalPosition({2.4f, 0.0f, 0.0f});
    auto& box = gate.Attach<engine::BoxCollider>();
    box.SetSize({0.2f, 1.0f, 1.0f});
    box.SetIsTrigger(true);
    const Vector3 down{0.0f, -1.0f, 0.0f};
    // The gate is a trigger, so this ray asks for triggers explicitly, unlike Probe, which leaves
    // that choice to the default. The mask ~0 has every layer bit set.
    const auto probe = [&](const Vector3& from) {
        RayHit hit;
        return Physics::CastRay(from, down, hit, 100.0f, ~0, engine::TriggerQuery::Collide)
                   ? hit.distance
                   : -1.0f;
    };
    RunSteps(1);
    EXPECT_NEAR(probe({2.4f, 5.0f, 0.0f}), 4.5f, 1e-3f);

    // Turns in nine parts of 10 degrees with a step after each, so the shape has to follow a
    // series of small moves and end a full 90 degrees round.
    for (int turn = 0; turn < 9; ++turn) {
        tower.GetTransform().RotateAroundUp(10.0f);
        RunSteps(1);
    }
    EXPECT_LT(probe({2.4f, 5.0f, 0.0f}), 0.0f);
    EXPECT_NEAR(probe({0.0f, 5.0f, -2.4f}), 4.5f, 1e-3f) << "a quarter turn: +x went to -z";

    gate.GetTransform().SetLocalPosition({3.0f, 0.0f, 0.0f});
    RunSteps(1);
    EXPECT_LT(probe({0.0f, 5.0f, -2.4f}), 0.0f);
    EXPECT_NEAR(probe({0.0f, 5.0f, -3.0f}), 4.5f, 1e-3f);

    // The gate was 1 m tall with its top at 0.5; doubled it reaches 1, and the ray gets 5 - 1 = 4.
    tower.GetTransform().SetLocalScale({1.0f, 2.0f, 1.0f});
    RunSteps(1);
    EXPECT_NEAR(probe({0.0f, 5.0f, -3.0f}), 4.0f, 1e-3f) << "twice as tall";

    // A ball that the turned gate now stands on enters it.
    auto& ball = Make("ball", {0.0f, 0.0f, -3.0f});
    ball.Attach<engine::SphereCollider>().SetRadius(0.1f);
    ball.Attach<engine::Rigidbody>().SetAffectedByGravity(false);
    auto& log = ball.Attach<ContactLog>();
    RunSteps(2);
    EXPECT_EQ(log.triggers, std::vector<std::string>{"gate"});
}

// The crate has no collider, so its new body must look for one further down, on the lid. The lid
// is static before the body comes and again after it goes, and it has to stay at the height the
// body brought it to: centre 9.5, top 10.
TEST_F(PlacementTest, ABodyAddedAboveCollidersTakesThemInAndGivesThemBackWhenItGoes) {
    auto& crate = Make("crate", {0.0f, 10.0f, 0.0f});
    auto& lid = Make("lid", {0.0f, 10.5f, 0.0f}, &crate.GetTransform());
    auto& box = lid.Attach<engine::BoxCollider>();
    RunSteps(1);
    EXPECT_EQ(box.OwningBody(), nullptr);
    auto& body = crate.Attach<engine::Rigidbody>();
    body.SetAffectedByGravity(false);
    body.SetVelocity({0.0f, -5.0f, 0.0f});
    RunSteps(10);
    EXPECT_EQ(box.OwningBody(), &body);
    EXPECT_NEAR(Probe({0.0f, 20.0f, 0.0f}, {0, -1, 0}), 20.0f - 9.5f - 0.5f, 1e-3f)
        << "the lid went down with the crate";
    engine::Destroy(body);
    RunSteps(1);
    EXPECT_EQ(box.OwningBody(), nullptr);
    EXPECT_NEAR(Probe({0.0f, 20.0f, 0.0f}, {0, -1, 0}), 20.0f - 9.5f - 0.5f, 1e-3f);
}

// Destroy is given the component, not the object, so the crate and its box live on. Ten steps of
// falling leave the crate near 9.78; after that its height must not change, since nothing
// simulates it any more.
TEST_F(PlacementTest, CollidersOfARemovedBodyStayWhereTheyAreAsStaticColliders) {
    auto& crate = Make("crate", {0.0f, 10.0f, 0.0f});
    auto& box = crate.Attach<engine::BoxCollider>();
    auto& body = crate.Attach<engine::Rigidbody>();
    RunSteps(10);
    const float y = crate.GetTransform().Position().y;
    engine::Destroy(body);
    RunSteps(10);
    EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, y);
    EXPECT_EQ(box.OwningBody(), nullptr);
    EXPECT_NEAR(Probe({0.0f, 20.0f, 0.0f}, {0, -1, 0}), 20.0f - y - 0.5f, 1e-3f);
}

// Parenting would normally carry the rider along, but a body decides its own world position. When
// the cart has gone 1 m, the rider is still at x = 0 in the world, which puts it 1 m behind the
// cart locally.
TEST_F(PlacementTest, ABodyBelowAMovingBodyIsNotDraggedAlong) {
    auto& cart = Make("cart", Vector3(0.0f));
    cart.Attach<engine::BoxCollider>();
    auto& cartBody = cart.Attach<engine::Rigidbody>();
    cartBody.SetAffectedByGravity(false);
    auto& rider = Make("rider", Vector3(0.0f), &cart.GetTransform());
    rider.GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    auto& riderBox = rider.Attach<engine::BoxCollider>();
    auto& riderBody = rider.Attach<engine::Rigidbody>();
    riderBody.SetAffectedByGravity(false);
    // Three seconds without forces let the rider fall asleep, so the test covers a body that the
    // simulation is not moving at the moment its parent starts.
    RunSteps(150);
    ASSERT_TRUE(riderBody.IsResting());
    EXPECT_EQ(riderBox.OwningBody(), &riderBody);

    cartBody.SetVelocity({5.0f, 0.0f, 0.0f});
    RunSteps(10);
    EXPECT_NEAR(cart.GetTransform().Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rider.GetTransform().Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rider.GetTransform().Position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(Probe({0.0f, 10.0f, 0.0f}, {0, -1, 0}), 6.5f, 1e-3f) << "its collider stayed too";
}

TEST_F(PlacementTest, ASecondBodyOnOneObjectIsRefused) {
    auto& crate = Make("crate", {0.0f, 10.0f, 0.0f});
    crate.Attach<engine::Rigidbody>();
    // The capture starts after the first body is attached, so the one error line belongs to the
    // second.
    engine::ScopedLogCapture log;
    crate.Attach<engine::Rigidbody>();
    EXPECT_EQ(world.BodyCount(), 1);
    EXPECT_EQ(log->Texts(engine::LogLevel::Error).size(), 1u);
}

// The objects exist before the world does, and the world has to find them when it is made. The
// ball, of radius 0.5, lands on a floor whose top is at 0.5, so its centre rests at 1.
TEST(PhysicsWorldLifetime, AWorldMadeLaterTakesInWhatIsThereAndOneGoneFirstLeavesNoDanglers) {
    engine::Runtime runtime;
    runtime.SetFixedFrameTime(0.02f);
    auto& floor = engine::SceneObject::Create("floor");
    floor.Attach<engine::BoxCollider>().SetSize({4.0f, 1.0f, 4.0f});
    auto& ball = engine::SceneObject::Create("ball");
    ball.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    ball.Attach<engine::SphereCollider>();
    auto& body = ball.Attach<engine::Rigidbody>();
    {
        engine::PhysicsWorld world;
        runtime.AddSystem(world);
        EXPECT_EQ(world.ColliderCount(), 2);
        EXPECT_EQ(world.BodyCount(), 1);
        runtime.RunFrames(100);
        EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 0.02f);
        // The runtime holds on to the world as a system, so the world is taken out before the
        // closing brace destroys it.
        runtime.RemoveSystem(world);
    }
    EXPECT_EQ(engine::PhysicsWorld::Current(), nullptr);
    // The components outlive their world: setting a velocity, destroying the ball and running
    // frames must all work with no world present.
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    engine::Destroy(ball);
    runtime.RunFrames(2);
}

TEST(PhysicsWorldLifetime, OnlyOneWorldExistsAtATime) {
    engine::PhysicsWorld world;
    EXPECT_EQ(engine::PhysicsWorld::Current(), &world);
    // The constructor that fails must leave the registration of the first world alone, which the
    // next line checks.
    EXPECT_THROW(engine::PhysicsWorld(), std::logic_error);
    EXPECT_EQ(engine::PhysicsWorld::Current(), &world);
}

}  // namespace
}  // namespace physics_test
