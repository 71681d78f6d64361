/*
 * Checks a transition alone: it pairs a target key and an update mode with a condition, and it
 * only answers questions. Testing it at the right time and switching is the work of others.
 */
#include <gtest/gtest.h>

#include "framework/statemachine/Transition.h"

using tarnwick::Runtime::StateMachines::EnumValue;
using tarnwick::Runtime::StateMachines::Transition;
using tarnwick::Runtime::StateMachines::UpdateType;

namespace {

enum class Phase { Idle, Falling };

TEST(Transition, WithoutAConditionNeverFires) {
    Transition t(UpdateType::Both, Phase::Falling, {});
    // An empty condition counts as false and is not an error.
    EXPECT_FALSE(t.Condition());
    EXPECT_EQ(t.conditionValidationMode, UpdateType::Both);
    EXPECT_EQ(t.transitionTo, EnumValue(Phase::Falling));
}

TEST(Transition, AnswersWhatItsConditionAnswersEachTime) {
    bool open = false;
    int asked = 0;
    Transition t(UpdateType::PhysicsStep, Phase::Idle, [&] {
        ++asked;
        return open;
    });
    EXPECT_FALSE(t.Condition());
    open = true;
    EXPECT_TRUE(t.Condition());
    // One call per question: the answer is not remembered.
    EXPECT_EQ(asked, 2);
}

// A subclass may decide by itself.
class Always final : public Transition {
public:
    Always() : Transition(UpdateType::FrameStep, Phase::Idle, {}) {}
    bool Condition() override { return true; }
};

TEST(Transition, ConditionCanBeOverridden) {
    Always t;
    Transition& base = t;
    // The call goes through the base type, as callers holding a Transition pointer make it.
    EXPECT_TRUE(base.Condition());
}

}  // namespace
