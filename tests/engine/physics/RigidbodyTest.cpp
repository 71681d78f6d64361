/*
 * Checks how a body answers to pushes, gravity, blasts, sweeps and sleep, against numbers worked
 * out from mass, gravity and the step length. A test makes a body, gives it orders, and then calls
 * RunSteps, because pushes and kinematic moves take effect in the step and not at the call. With a
 * step of 0.02 s, expected speeds follow from force times step over mass. Two parameterised suites
 * run one test body through a table of push kinds and of blasts.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::PushKind;
using engine::Rigidbody;
using engine::Vector3;

class RigidbodyTest : public PhysicsFixture {
protected:
    // Gravity is off unless asked for, so a change of velocity comes from what the test itself
    // does. The body starts at y = 10, which the gravity and kinematic tests use as the height to
    // compare with.
    Rigidbody& FreeBody(float mass, bool gravity = false) {
        auto& object = Make("body", {0.0f, 10.0f, 0.0f});
        object.Attach<engine::SphereCollider>();
        auto& body = object.Attach<Rigidbody>();
        body.SetMass(mass);
        body.SetAffectedByGravity(gravity);
        return body;
    }
};

struct ForceCase {
    const char* name;
    PushKind mode;
    float velocityAfterOneStep;
};

// WithParamInterface is added beside the fixture because TestWithParam would bring in a second
// ::testing::Test base.
class PushKindTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

// 10 units along x on a body of mass 2, over one 0.02 s step.
TEST_P(PushKindTest, ChangesTheVelocityByItsModeInTheNextStep) {
    Rigidbody& body = FreeBody(2.0f);
    body.Push({10.0f, 0.0f, 0.0f}, GetParam().mode);
    EXPECT_EQ(body.Velocity(), Vector3(0.0f)) << "forces wait for the step";
    RunSteps(1);
    EXPECT_NEAR(body.Velocity().x, GetParam().velocityAfterOneStep, 1e-5f);
    EXPECT_FLOAT_EQ(body.Velocity().y, 0.0f);
    // Had the push been kept, the Force case would read 0.2 after this step instead of 0.1.
    RunSteps(1);
    EXPECT_NEAR(body.Velocity().x, GetParam().velocityAfterOneStep, 1e-5f)
        << "a force acts in one step only";
}

// Force gives 10 / 2 * 0.02 = 0.1. Acceleration leaves out the mass: 10 * 0.02 = 0.2. Kick leaves
// out the step: 10 / 2 = 5. VelocityStep leaves out both and adds the 10 as it is. The names
// become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Modes, PushKindTest,
                         ::testing::Values(ForceCase{"Force", PushKind::Force, 0.1f},
                                           ForceCase{"Acceleration", PushKind::Acceleration, 0.2f},
                                           ForceCase{"Kick", PushKind::Kick, 5.0f},
                                           ForceCase{"VelocityStep", PushKind::VelocityStep,
                                                     10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, ForcesOfOneStepAddUp) {
    Rigidbody& body = FreeBody(2.0f);
    // The two pushes without a kind are forces and sum to 20, giving 20 / 2 * 0.02 = 0.2 along x.
    // The velocity step between them must neither replace them nor be scaled by mass or time.
    body.Push({10.0f, 0.0f, 0.0f});
    body.Push({0.0f, 0.0f, 4.0f}, PushKind::VelocityStep);
    body.Push({10.0f, 0.0f, 0.0f});
    RunSteps(1);
    EXPECT_NEAR(body.Velocity().x, 0.2f, 1e-5f);
    EXPECT_NEAR(body.Velocity().z, 4.0f, 1e-5f);
}

// The bounce of the player: velocity set to zero, then a continuous upward force.
TEST_F(RigidbodyTest, AJumpForceOnAFallingBodyGivesForceTimesStepOverMassMinusOneStepOfGravity) {
    Rigidbody& body = FreeBody(0.5f, true);
    RunSteps(10);
    ASSERT_LT(body.Velocity().y, -1.0f);
    // Ten steps of falling leave about -1.96 along y, which would still be in the result without
    // this reset. From zero, the push gives 200 * 0.02 / 0.5 = 8, less 0.196 for one step of
    // gravity.
    body.SetVelocity(Vector3(0.0f));
    body.Push({0.0f, 200.0f, 0.0f});
    RunSteps(1);
    EXPECT_NEAR(body.Velocity().y, 200.0f * kStep / 0.5f - 9.81f * kStep, 1e-4f);
}

TEST_F(RigidbodyTest, GravityIsTheWorldSettingAndCanBeSwitchedOffPerBody) {
    Rigidbody& falling = FreeBody(1.0f, true);
    auto& floating = Make("floating", {5.0f, 10.0f, 0.0f}).Attach<Rigidbody>();
    floating.SetAffectedByGravity(false);
    // Set after both bodies exist, so the new value has to reach bodies already in the world. Five
    // steps then give -20 * 5 * 0.02 = -2.
    engine::Physics::SetGravity({0.0f, -20.0f, 0.0f});
    EXPECT_EQ(engine::Physics::Gravity(), Vector3(0.0f, -20.0f, 0.0f));
    RunSteps(5);
    EXPECT_NEAR(falling.Velocity().y, -20.0f * 5 * kStep, 1e-4f);
    EXPECT_LT(falling.Position().y, 10.0f);
    EXPECT_EQ(floating.Velocity(), Vector3(0.0f));
    EXPECT_FLOAT_EQ(floating.Position().y, 10.0f);

    floating.SetAffectedByGravity(true);
    RunSteps(1);
    EXPECT_NEAR(floating.Velocity().y, -20.0f * kStep, 1e-4f);
}

TEST_F(RigidbodyTest, ABodyMovesItsTransformAndATransformMovedByCodeMovesTheBody) {
    Rigidbody& body = FreeBody(1.0f);
    body.SetVelocity({0.0f, 0.0f, 5.0f});
    RunSteps(10);
    EXPECT_NEAR(body.GetTransform().Position().z, 1.0f, 1e-4f);

    // Placing the transform also sets z back to 0; the speed of 5 is kept and carries the body 0.1
    // further in the next step.
    body.GetTransform().SetPosition({-3.0f, 2.0f, 0.0f});
    RunSteps(1);
    EXPECT_NEAR(body.GetTransform().Position().x, -3.0f, 1e-4f);
    EXPECT_NEAR(body.GetTransform().Position().z, 0.1f, 1e-4f) << "the velocity stays";
}

TEST_F(RigidbodyTest, AKinematicBodyIgnoresGravityAndForcesAndArrivesWhereItWasMoved) {
    Rigidbody& body = FreeBody(1.0f, true);
    body.SetIsMovedByCode(true);
    // A velocity step would show at once on a dynamic body; here it must be dropped, not stored
    // for later.
    body.Push({100.0f, 0.0f, 0.0f}, PushKind::VelocityStep);
    RunSteps(10);
    EXPECT_FLOAT_EQ(body.Position().y, 10.0f);
    EXPECT_FLOAT_EQ(body.Position().x, 0.0f);

    body.SweepTo({1.0f, 10.0f, 0.0f});
    body.TurnTo(engine::YawDegrees(90.0f));
    EXPECT_FLOAT_EQ(body.Position().x, 0.0f) << "the move happens in the step";
    RunSteps(1);
    EXPECT_NEAR(body.Position().x, 1.0f, 1e-5f);
    // The dot product of two unit quaternions is 1 when they are equal.
    EXPECT_NEAR(glm::dot(body.Rotation(), engine::YawDegrees(90.0f)), 1.0f, 1e-5f);
    // One unit covered in a single step of 0.02 s is a speed of 50.
    EXPECT_NEAR(body.Velocity().x, 1.0f / kStep, 1e-2f) << "a swept kinematic body has speed";
}

TEST_F(RigidbodyTest, AKinematicBodyPushesADynamicOneOutOfItsWay) {
    auto& pusher = Make("pusher", {0.0f, 0.0f, 0.0f});
    pusher.Attach<engine::BoxCollider>();
    auto& kinematic = pusher.Attach<Rigidbody>();
    kinematic.SetIsMovedByCode(true);
    auto& ball = Make("ball", {1.2f, 0.0f, 0.0f});
    ball.Attach<engine::SphereCollider>().SetRadius(0.5f);
    auto& dynamic = ball.Attach<Rigidbody>();
    dynamic.SetAffectedByGravity(false);

    // The box face starts at x = 0.5 and the ball's near side at 0.7. At 0.05 a step the gap is
    // closed after four steps, and the remaining six push the ball along.
    for (int i = 1; i <= 10; ++i) {
        kinematic.SweepTo({0.05f * static_cast<float>(i), 0.0f, 0.0f});
        RunSteps(1);
    }
    EXPECT_GT(dynamic.Velocity().x, 0.5f);
    EXPECT_NEAR(kinematic.Position().x, 0.5f, 1e-5f) << "nothing pushes a kinematic body back";
}

TEST_F(RigidbodyTest, SwitchingKinematicOffHandsTheBodyBackToTheSimulation) {
    Rigidbody& body = FreeBody(1.0f, true);
    body.SetIsMovedByCode(true);
    RunSteps(3);
    // The fall starts from rest here: one step of gravity is expected, about -0.196, and not four,
    // so the kinematic steps must leave no speed behind.
    body.SetIsMovedByCode(false);
    RunSteps(1);
    EXPECT_NEAR(body.Velocity().y, -9.81f * kStep, 1e-4f);
}

TEST_F(RigidbodyTest, InvalidValuesAreRefusedWithAnErrorLine) {
    Rigidbody& body = FreeBody(2.0f);
    engine::ScopedLogCapture log;
    body.SetMass(0.0f);
    body.SetMass(-1.0f);
    body.SetMass(std::numeric_limits<float>::quiet_NaN());
    body.Push({std::numeric_limits<float>::infinity(), 0.0f, 0.0f});
    body.SetVelocity({0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f});
    EXPECT_FLOAT_EQ(body.Mass(), 2.0f);
    // Three masses, one push and one velocity were refused, with one error line each.
    EXPECT_EQ(log->Texts(engine::LogLevel::Error).size(), 5u);
    // Pushes act in the step, so an infinite force that had been stored would not show before
    // this.
    RunSteps(1);
    EXPECT_EQ(body.Velocity(), Vector3(0.0f));
}

TEST_F(RigidbodyTest, ABodyThatStopsMovingFallsAsleepAndWakesWhenPushed) {
    Rigidbody& body = FreeBody(1.0f);
    // Three seconds without gravity or pushes, well over the default sleep delay of 0.5 s. The
    // push that follows has to wake the body by itself, as Wake is not called.
    RunSteps(150);
    EXPECT_TRUE(body.IsResting());
    body.Push({0.0f, 1.0f, 0.0f}, PushKind::VelocityStep);
    RunSteps(1);
    EXPECT_FALSE(body.IsResting());
    EXPECT_NEAR(body.Velocity().y, 1.0f, 1e-5f);
}

struct ExplosionCase {
    const char* name;
    Vector3 bodyAt;
    float radius;
    float upwardsModifier;
    Vector3 velocity;
};

class ExplosionTest : public RigidbodyTest, public ::testing::WithParamInterface<ExplosionCase> {};

// A blast of 100 at the origin, as a velocity change so that mass and step drop out.
TEST_P(ExplosionTest, PushesAwayFromTheCentreFallingOffToNothingAtTheRadius) {
    const ExplosionCase& c = GetParam();
    auto& object = Make("shard", c.bodyAt);
    // The shard has no collider, so the distance to the blast depends on where the body is and not
    // on a surface.
    auto& body = object.Attach<Rigidbody>();
    body.SetAffectedByGravity(false);
    body.PushFromBlast(100.0f, Vector3(0.0f), c.radius, c.upwardsModifier, PushKind::VelocityStep);
    RunSteps(1);
    EXPECT_NEAR(body.Velocity().x, c.velocity.x, 1e-3f);
    EXPECT_NEAR(body.Velocity().y, c.velocity.y, 1e-3f);
    EXPECT_NEAR(body.Velocity().z, c.velocity.z, 1e-3f);
}

const float kHalfSqrt2 = 0.70710678f;

// Strength falls off in a straight line, 100 * (1 - distance / radius): 3 of 6 leaves 50, 0.6 of 6
// leaves 90, and 7 of 6 is held at 0 instead of turning into a pull. A zero radius means no
// falloff. With a modifier of 3 the direction becomes (3, 3, 0) normalised, while the strength is
// still taken at distance 3. At the centre there is no direction to take, so up is used.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExplosionTest,
    ::testing::Values(
        ExplosionCase{"HalfwayGetsHalf", {3, 0, 0}, 6.0f, 0.0f, {50, 0, 0}},
        ExplosionCase{"NearTheCentreGetsAlmostAll", {0, 0, -0.6f}, 6.0f, 0.0f, {0, 0, -90}},
        ExplosionCase{"OutsideTheRadiusGetsNothing", {7, 0, 0}, 6.0f, 0.0f, {0, 0, 0}},
        ExplosionCase{"UpwardsModifierTiltsTheDirectionOnly",
                      {3, 0, 0},
                      6.0f,
                      3.0f,
                      {50 * kHalfSqrt2, 50 * kHalfSqrt2, 0}},
        ExplosionCase{
            "ZeroRadiusReachesEverywhereAtFullStrength", {0, 40, 0}, 0.0f, 0.0f, {0, 100, 0}},
        ExplosionCase{"AtTheCentreGoesUp", {0, 0, 0}, 6.0f, 0.0f, {0, 100, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, AnExplosionInTheDefaultModeIsAForceOverOneStep) {
    Rigidbody& body = FreeBody(2.0f);
    // The blast follows with no step between, so it has to work from the new position, 2 units
    // from the centre.
    body.GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
    body.PushFromBlast(500.0f, Vector3(0.0f), 500.0f, 0.5f);
    RunSteps(1);
    // 500 * (1 - 0.004) = 498, times 0.02 / 2 = 4.98. The falloff uses the true distance of 2; the
    // modifier of 0.5 enters the direction alone, giving about 1.21 along y and 4.83 along z.
    const float strength = 500.0f * (1.0f - 2.0f / 500.0f) * kStep / 2.0f;
    const Vector3 direction = glm::normalize(Vector3(0.0f, 0.5f, 2.0f));
    EXPECT_NEAR(body.Velocity().y, strength * direction.y, 1e-4f);
    EXPECT_NEAR(body.Velocity().z, strength * direction.z, 1e-4f);
}

}  // namespace
}  // namespace physics_test
