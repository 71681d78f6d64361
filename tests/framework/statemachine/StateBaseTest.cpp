/*
 * Checks a single state without a machine or an engine around it. A state bundles optional
 * callbacks for start, frame step, physics step and end, and hands their answers back to whoever
 * runs it. The tests call the operations directly, with callbacks that write into a journal, and
 * then look at how the list of outgoing transitions is stored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/statemachine/State.h"
#include "framework/statemachine/StateBase.h"

using tarnwick::Runtime::StateMachines::State;
using tarnwick::Runtime::StateMachines::StateBase;
using tarnwick::Runtime::StateMachines::Transition;
using tarnwick::Runtime::StateMachines::UpdateType;

namespace {

enum class Phase { Idle, Falling, Won };

using Journal = std::vector<std::string>;

StateBase::Callback Note(Journal& journal, const char* what, bool answer) {
    // The journal is held by reference and has to outlive the state; the text and the answer are
    // copied into the callback.
    return [&journal, what, answer] {
        journal.push_back(what);
        return answer;
    };
}

TEST(StateBase, AStateWithoutCallbacksAnswersFalseAndDoesNothingElse) {
    State<Phase> state(Phase::Falling);
    EXPECT_FALSE(state.OnStateStart());
    EXPECT_FALSE(state.OnFrameStep());
    EXPECT_FALSE(state.OnPhysicsStep());
    EXPECT_FALSE(state.OnStateEnd());
    // There is no answer to check here: the call only has to return when no gizmos callback is
    // set.
    state.OnGizmosDraw();
    EXPECT_FALSE(state.onStateStart());
    EXPECT_FALSE(state.onFrameStep());
}

TEST(StateBase, EachOperationRunsItsOwnCallbackAndReturnsItsAnswer) {
    Journal journal;
    State<Phase> state(Phase::Idle, Note(journal, "start", true), Note(journal, "frame", false),
                       Note(journal, "physics", true), Note(journal, "end", false), {});
    EXPECT_TRUE(state.OnStateStart());
    EXPECT_FALSE(state.OnFrameStep());
    EXPECT_TRUE(state.OnPhysicsStep());
    EXPECT_FALSE(state.OnStateEnd());
    EXPECT_EQ(journal, (Journal{"start", "frame", "physics", "end"}));
}

TEST(StateBase, OverrideReplacesOnlyTheCallbacksGiven) {
    Journal journal;
    State<Phase> state(Phase::Idle, Note(journal, "start", true), Note(journal, "frame", true),
                       Note(journal, "physics", true), Note(journal, "end", true), {});
    // An empty argument keeps the callback that is already there, so this call cannot be used to
    // remove one.
    state.Override({}, Note(journal, "new frame", false), {}, {});
    state.OnStateStart();
    EXPECT_FALSE(state.OnFrameStep());
    state.OnPhysicsStep();
    state.OnStateEnd();
    EXPECT_EQ(journal, (Journal{"start", "new frame", "physics", "end"}));
}

TEST(StateBase, GizmosDrawRunsTheLatestGizmosCallback) {
    Journal journal;
    State<Phase> state(Phase::Idle);
    state.AddGizmos([&] { journal.push_back("first"); });
    state.AddGizmos([&] { journal.push_back("second"); });
    // The second AddGizmos took the place of the first callback; they are not collected, so one
    // entry is written.
    state.OnGizmosDraw();
    EXPECT_EQ(journal, (Journal{"second"}));
}

TEST(StateBase, OnlyTheFullFormHasATransitionListWhichCopiesTheGivenOneInOrder) {
    // The short forms have no list at all, which reads as null. The full form has a list even when
    // it is given none, so callers must tell null from empty.
    EXPECT_EQ(State<Phase>().transitions(), nullptr);
    EXPECT_EQ(State<Phase>(Phase::Won).transitions(), nullptr);

    State<Phase> empty(Phase::Idle, {}, {}, {}, {}, {});
    ASSERT_NE(empty.transitions(), nullptr);
    EXPECT_TRUE(empty.transitions()->empty());

    auto a = std::make_shared<Transition>(UpdateType::FrameStep, Phase::Falling, nullptr);
    auto b = std::make_shared<Transition>(UpdateType::Both, Phase::Won, nullptr);
    StateBase::TransitionList given{a, b};
    State<Phase> state(Phase::Idle, {}, {}, {}, {}, given);
    // Emptying the caller's list afterwards must not reach the state, which holds its own copy of
    // the pointers to the same two transitions.
    given.clear();
    ASSERT_NE(state.transitions(), nullptr);
    EXPECT_EQ(*state.transitions(), (StateBase::TransitionList{a, b}));
}

TEST(StateBase, AnEmptyEntryInTheTransitionListIsRefused) {
    auto a = std::make_shared<Transition>(UpdateType::FrameStep, Phase::Falling, nullptr);
    // One null among valid entries is enough to make the constructor throw, so no state with a gap
    // in its list comes into being.
    EXPECT_THROW(State<Phase>(Phase::Idle, {}, {}, {}, {}, {a, nullptr}), std::invalid_argument);
}

}  // namespace
