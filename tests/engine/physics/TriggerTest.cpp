/*
 * Checks which objects hear of a trigger overlap, how often and in what order. The fixture glides
 * a body with small spheres on its children into a static gate, and ContactLog components on both
 * sides collect the names of what they touched. Contacts are handed out after the physics step, so
 * a handler can switch off or destroy the gate while other contacts of that step are still
 * waiting. Further tests swap the roles: solid gate and trigger body, kinematic sweeps, and a
 * moving static trigger against a sleeping body.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/ContactLog.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Vector3;
using Names = std::vector<std::string>;

// A gate (static trigger box at x = 3) and a player body that glides along x without gravity, its
// colliders on children like the segments of the crowd.
class TriggerTest : public PhysicsFixture {
protected:
    TriggerTest() {
        gate.Attach<engine::BoxCollider>().SetIsTrigger(true);
        gateCollider = gate.FindComponent<engine::BoxCollider>();
        gateLog = &gate.Attach<ContactLog>();
        playerLog = &player.Attach<ContactLog>();
        body = &player.Attach<engine::Rigidbody>();
        body->SetAffectedByGravity(false);
    }

    // The segment gets no body of its own and so belongs to the player's, which moves it. The
    // position is relative to the player, and the radius of 0.2 makes it touch the gate's near
    // face at 2.5 when its centre is at x = 2.3.
    engine::SphereCollider& AddSegment(const std::string& name, const Vector3& local,
                                       bool trigger = true) {
        auto& segment = Make(name, Vector3(0.0f), &player.GetTransform());
        segment.GetTransform().SetLocalPosition(local);
        auto& collider = segment.Attach<engine::SphereCollider>();
        collider.SetRadius(0.2f);
        collider.SetIsTrigger(trigger);
        return collider;
    }

    // At speed 5 a step of 0.02 s covers 0.1, so n steps move the player n / 10 units. Without
    // gravity or solid contacts the speed holds until the next call.
    void Glide(float speed) { body->SetVelocity({speed, 0.0f, 0.0f}); }

    engine::SceneObject& gate = Make("gate", {3.0f, 0.0f, 0.0f});
    engine::SceneObject& player = Make("player", {0.0f, 0.0f, 0.0f});
    engine::BoxCollider* gateCollider = nullptr;
    ContactLog* gateLog = nullptr;
    ContactLog* playerLog = nullptr;
    engine::Rigidbody* body = nullptr;
};

TEST_F(TriggerTest, AnOverlapIsReportedOnceWhenItBeginsAndNotWhileItLastsOrEnds) {
    AddSegment("segment", Vector3(0.0f));
    Glide(5.0f);
    RunSteps(25);  // x = 2.5: just inside the gate
    EXPECT_EQ(gateLog->triggers, Names{"segment"});
    // Ends at x = 6.5, clear of the far face at 3.5. Had leaving been reported, or the overlap on
    // each step, the list would have grown.
    RunSteps(40);  // through it and out at the far side
    EXPECT_EQ(gateLog->triggers, Names{"segment"});

    Glide(-5.0f);
    // Back at x = 3.5: a new overlap after a real exit counts again.
    RunSteps(30);  // back into it
    EXPECT_EQ(gateLog->triggers, (Names{"segment", "segment"}));
}

TEST_F(TriggerTest, AChildColliderReachesItsObjectAndItsBodysObjectAndAStaticTriggerItsOwn) {
    auto& segment = AddSegment("segment", Vector3(0.0f));
    auto& segmentLog = segment.Owner().Attach<ContactLog>();
    Glide(5.0f);
    RunSteps(30);
    // Each side is given the other's collider, so the gate is told of the segment and not of the
    // player, whose body carries it.
    EXPECT_EQ(segmentLog.triggers, Names{"gate"});
    EXPECT_EQ(playerLog->triggers, Names{"gate"});
    EXPECT_EQ(gateLog->triggers, Names{"segment"});
}

TEST_F(TriggerTest, ContactsGoToDisabledComponentsToo) {
    AddSegment("segment", Vector3(0.0f));
    // Disabling the listening component does not silence it; disabling the collider does, as the
    // next test shows.
    gateLog->SetEnabled(false);
    Glide(5.0f);
    RunSteps(30);
    EXPECT_EQ(gateLog->triggers, Names{"segment"});
}

TEST_F(TriggerTest, ADisabledColliderTakesNoContactsUntilItIsEnabledAgain) {
    AddSegment("segment", Vector3(0.0f));
    gateCollider->SetEnabled(false);
    Glide(5.0f);
    RunSteps(30);
    EXPECT_TRUE(gateLog->triggers.empty());
    EXPECT_TRUE(playerLog->triggers.empty());

    // The player stops at x = 3, in the middle of the gate, so the contact comes from the enabling
    // and not from movement.
    Glide(0.0f);
    gateCollider->SetEnabled(true);  // enabled while the segment is inside: the overlap begins
    RunSteps(1);
    EXPECT_EQ(gateLog->triggers, Names{"segment"});
}

TEST_F(TriggerTest, CollidersOnAnInactiveObjectTakeNoContacts) {
    auto& segment = AddSegment("segment", Vector3(0.0f));
    // The body sits on the player and glides on, carrying the inactive segment to x = 3.
    segment.Owner().SetActive(false);
    Glide(5.0f);
    RunSteps(30);
    EXPECT_TRUE(gateLog->triggers.empty());

    segment.Owner().SetActive(true);
    RunSteps(1);
    EXPECT_EQ(gateLog->triggers, Names{"segment"});
}

// What the game does when the crowd hits a gate: the first positive evaluation switches the
// gate's collider off (or hides or destroys the gate), so the other segments that entered in the
// same step must not evaluate it again.
enum class GateReaction { DisableCollider, DeactivateObject, DestroyObject };

class FirstContactTest : public TriggerTest, public ::testing::WithParamInterface<GateReaction> {};

TEST_P(FirstContactTest, FortySegmentsEnteringTogetherEvaluateTheGateOnce) {
    // Five rows in y and eight in z, so segment 7 is at y = 0.1, z = 0.05. They share x = 0 and
    // therefore reach the gate in the same step, and the largest offsets, 0.2 and 0.35, stay
    // within its half size of 0.5.
    for (int i = 0; i < 40; ++i)
        AddSegment("segment" + std::to_string(i),
                   {0.0f, 0.05f * static_cast<float>(i % 5), 0.05f * static_cast<float>(i / 5)});
    // The gate may be gone after the step; its side is written down here.
    Names gateSide;
    gateLog->onTrigger = [&](engine::Collider& other) { gateSide.push_back(other.Owner().Name()); };
    int evaluations = 0;
    // Runs while contacts are being handed out, with 39 pairs of the same step still to come. The
    // state of the gate has to be looked at again before each delivery, since it can change
    // between one call and the next.
    playerLog->onTrigger = [&](engine::Collider& touched) {
        ++evaluations;
        switch (GetParam()) {
            case GateReaction::DisableCollider:
                touched.SetEnabled(false);
                break;
            case GateReaction::DeactivateObject:
                touched.Owner().SetActive(false);
                break;
            case GateReaction::DestroyObject:
                engine::Destroy(touched.Owner());
                break;
        }
    };
    // Another component of the object that reacted must not hear of the gate it switched off.
    auto& beside = player.Attach<ContactLog>();
    Glide(5.0f);
    // Goes on to x = 4, past the gate, so a second contact in a later step would be counted too.
    RunSteps(40);
    EXPECT_EQ(evaluations, 1);
    EXPECT_EQ(playerLog->triggers, Names{"gate"});
    EXPECT_TRUE(beside.triggers.empty());
    // Pairs begun together go out in the order their colliders joined the world.
    EXPECT_EQ(gateSide, Names{"segment0"});
}

// No name function is given, so the cases are numbered 0 to 2 in this order.
INSTANTIATE_TEST_SUITE_P(Reactions, FirstContactTest,
                         ::testing::Values(GateReaction::DisableCollider,
                                           GateReaction::DeactivateObject,
                                           GateReaction::DestroyObject));

TEST_F(TriggerTest, WithoutAReactionEverySegmentEntersTheGate) {
    // The counterpart to the test above: with the gate left on, each segment makes a pair of its
    // own, and the player hears of the same gate three times. At z = 0, 0.2 and 0.4 they enter
    // together.
    for (int i = 0; i < 3; ++i)
        AddSegment("segment" + std::to_string(i), {0.0f, 0.0f, 0.2f * static_cast<float>(i)});
    Glide(5.0f);
    RunSteps(30);
    EXPECT_EQ(gateLog->triggers, (Names{"segment0", "segment1", "segment2"}));
    EXPECT_EQ(playerLog->triggers, (Names{"gate", "gate", "gate"}));
}

TEST_F(TriggerTest, ATriggerThatTurnsSolidStopsReportingTriggerContacts) {
    // The dead character: a kinematic body whose own collider stops being a trigger.
    gateCollider->SetIsTrigger(false);
    auto& wall = Make("wall", {6.0f, 0.0f, 0.0f});
    wall.Attach<engine::BoxCollider>();
    auto& wallLog = wall.Attach<ContactLog>();
    auto& own = player.Attach<engine::SphereCollider>();
    own.SetRadius(0.2f);
    own.SetIsTrigger(true);
    body->SetIsMovedByCode(true);

    // Sweeps 0.1 a step to x = 3. A solid gate does not hold up a kinematic body.
    for (int i = 1; i <= 30; ++i) {
        body->SweepTo({0.1f * static_cast<float>(i), 0.0f, 0.0f});
        RunSteps(1);
    }
    EXPECT_EQ(gateLog->triggers, Names{"player"});
    EXPECT_EQ(playerLog->triggers, Names{"gate"});

    // The sphere turns solid while it is still inside the gate, then goes on to x = 6, the middle
    // of the wall. Neither the old overlap nor the new one may be reported as a trigger contact.
    own.SetIsTrigger(false);
    for (int i = 31; i <= 60; ++i) {
        body->SweepTo({0.1f * static_cast<float>(i), 0.0f, 0.0f});
        RunSteps(1);
    }
    EXPECT_EQ(playerLog->triggers, Names{"gate"});
    EXPECT_TRUE(wallLog.triggers.empty());
    EXPECT_TRUE(wallLog.collisionsWith.empty()) << "kinematic against static is no collision";
}

TEST_F(TriggerTest, AKinematicBodyEnteringAStaticTriggerIsReported) {
    AddSegment("segment", Vector3(0.0f));
    body->SetIsMovedByCode(true);
    // The whole way is covered in one step, from outside the gate to its middle, so the overlap
    // has to be found at the place where the sweep ends.
    body->SweepTo({3.0f, 0.0f, 0.0f});
    RunSteps(1);
    EXPECT_EQ(gateLog->triggers, Names{"segment"});
    EXPECT_EQ(playerLog->triggers, Names{"gate"});
}

TEST_F(TriggerTest, ATurningTowerSweepsItsGateIntoARestingBody) {
    player.GetTransform().SetPosition({0.0f, 0.0f, -2.4f});
    AddSegment("segment", Vector3(0.0f));
    auto& tower = Make("tower", Vector3(0.0f));
    auto& turning = Make("turning gate", Vector3(0.0f), &tower.GetTransform());
    // The turning gate reaches x = 2.55 and so overlaps the fixture's gate from 2.5 on. Both are
    // static, and neither log may mention the other.
    turning.GetTransform().SetLocalPosition({2.4f, 0.0f, 0.0f});
    auto& box = turning.Attach<engine::BoxCollider>();
    box.SetSize({0.3f, 1.0f, 1.0f});
    box.SetIsTrigger(true);
    auto& turningLog = turning.Attach<ContactLog>();
    // Long enough for the body to fall asleep, so the contact has to come from moving the trigger,
    // which has no body of its own.
    RunSteps(150);
    ASSERT_TRUE(body->IsResting());

    // At 2 degrees a step the gate reaches the segment's direction after 45 steps, and the last 15
    // take it out again, so a repeated report would show.
    for (int i = 0; i < 60; ++i) {  // a quarter turn brings +x round to -z, and on past it
        tower.GetTransform().RotateAroundUp(2.0f);
        RunSteps(1);
    }
    EXPECT_EQ(turningLog.triggers, Names{"segment"});
    EXPECT_EQ(playerLog->triggers, Names{"turning gate"});
}

TEST_F(TriggerTest, StaticCollidersNeverReportEachOther) {
    // Same place as the gate, one solid and one trigger: a full overlap that stays silent because
    // neither has a body.
    auto& box = Make("box", {3.0f, 0.0f, 0.0f});
    box.Attach<engine::BoxCollider>();
    auto& boxLog = box.Attach<ContactLog>();
    RunSteps(5);
    EXPECT_TRUE(boxLog.triggers.empty());
    EXPECT_TRUE(gateLog->triggers.empty());
}

TEST_F(TriggerTest, ATriggerOnABodyIsNotPushedBySolidColliders) {
    gateCollider->SetIsTrigger(false);
    AddSegment("segment", Vector3(0.0f));
    Glide(5.0f);
    // 60 steps at full speed make 6 units, straight through the solid gate. Any push from it would
    // show in the speed or in the distance.
    RunSteps(60);
    EXPECT_NEAR(body->Velocity().x, 5.0f, 1e-5f);
    EXPECT_NEAR(player.GetTransform().Position().x, 6.0f, 1e-3f);
    EXPECT_EQ(gateLog->triggers, Names{"segment"});
}

TEST_F(TriggerTest, ContactsArriveAfterTheStepAndBeforeRoutinesWaitingForIt) {
    AddSegment("segment", Vector3(0.0f));
    body->SetIsMovedByCode(true);
    std::vector<std::string> order;
    struct Stepper final : engine::Component {
        std::vector<std::string>* order = nullptr;
        void OnPhysicsStep(float) override { order->push_back("physics step"); }
    };
    auto& stepper = player.Attach<Stepper>();
    // Set before the first step, because OnPhysicsStep uses the pointer without a check.
    stepper.order = &order;
    gateLog->onTrigger = [&](engine::Collider&) { order.push_back("trigger"); };
    // The list is passed as a parameter and not captured: captures live in the lambda object and
    // not in the coroutine, while the reference parameter stays good as long as the list itself.
    auto waiter = [](std::vector<std::string>& out) -> engine::Routine {
        co_await engine::NextPhysicsStep();
        out.push_back("routine");
    };
    body->SweepTo({3.0f, 0.0f, 0.0f});
    // Started before the step so that it is already waiting when the step runs; the sweep above
    // puts the segment into the gate in that same step.
    engine::StartRoutine(&stepper, waiter(order));
    RunSteps(1);
    EXPECT_EQ(order, (Names{"physics step", "trigger", "routine"}));
}

}  // namespace
}  // namespace physics_test
