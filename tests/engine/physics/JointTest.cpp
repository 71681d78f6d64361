#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Vector3;

class JointTest : public PhysicsFixture {
protected:
    engine::Rigidbody& Crate(const std::string& name, const Vector3& position) {
        auto& object = Make(name, position);
        object.Attach<engine::BoxCollider>().SetSize(Vector3(0.5f));
        return object.Attach<engine::Rigidbody>();
    }
};

TEST_F(JointTest, AFixedJointWithoutABodyHoldsItsBodyInPlaceUntilDisabled) {
    engine::Rigidbody& crate = Crate("crate", {0.0f, 5.0f, 0.0f});
    auto& joint = crate.Owner().Attach<engine::FixedJoint>();
    RunSteps(50);
    EXPECT_NEAR(crate.Position().y, 5.0f, 1e-2f);

    joint.SetEnabled(false);
    RunSteps(25);
    EXPECT_LT(crate.Position().y, 4.0f);
}

TEST_F(JointTest, JoinedBodiesMoveAsOnePieceAndPartWhenTheJointGoes) {
    engine::Rigidbody& left = Crate("left", {0.0f, 0.0f, 0.0f});
    engine::Rigidbody& right = Crate("right", {1.0f, 0.0f, 0.0f});
    left.SetAffectedByGravity(false);
    right.SetAffectedByGravity(false);
    auto& joint = left.Owner().Attach<engine::FixedJoint>();
    joint.SetConnectedBody(&right);
    // A push along the line through both: the pair of twice the mass goes at half the speed.
    right.Push({2.0f, 0.0f, 0.0f}, engine::PushKind::VelocityStep);
    RunSteps(30);
    EXPECT_NEAR(left.Velocity().x, 1.0f, 1e-2f);
    EXPECT_NEAR(right.Velocity().x, 1.0f, 1e-2f);
    EXPECT_NEAR(right.Position().x - left.Position().x, 1.0f, 1e-2f);

    // A push to the side turns the pair about its middle; they stay one metre apart.
    right.Push({0.0f, 0.0f, 2.0f}, engine::PushKind::VelocityStep);
    RunSteps(30);
    EXPECT_NEAR(glm::length(right.Position() - left.Position()), 1.0f, 1e-2f);
    EXPECT_GT(glm::length(left.AngularVelocity()), 0.5f);

    engine::Destroy(joint);
    const float apart = glm::length(right.Position() - left.Position());
    right.SetVelocity(right.Velocity() + 3.0f * glm::normalize(right.Position() - left.Position()));
    RunSteps(10);
    EXPECT_GT(glm::length(right.Position() - left.Position()), apart + 0.4f);
}

TEST_F(JointTest, AJointWaitsForItsBodies) {
    auto& holder = Make("holder", {0.0f, 5.0f, 0.0f});
    auto& joint = holder.Attach<engine::FixedJoint>();
    joint.SetConnectedBody(nullptr);
    RunSteps(2);
    // The body arrives after the joint: the joint takes hold where the body is then.
    holder.GetTransform().SetPosition({0.0f, 7.0f, 0.0f});
    auto& body = holder.Attach<engine::Rigidbody>();
    RunSteps(30);
    EXPECT_NEAR(body.Position().y, 7.0f, 1e-2f);
}

}  // namespace
}  // namespace physics_test
