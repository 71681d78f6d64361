/*
 * Drives a bare StateMachineEngine, with no machine on top, through its lists, its stepping and
 * its enabled switch. The engine keeps one callback list and one transition list for the frame
 * step and another pair for the physics step, filled through AddData and AddTransitions. A step
 * tests transitions from first to last and raises the key of each that holds, then runs callbacks
 * from last to first. Both walks must cope with lists that change under them, since a listener or
 * a state may add and remove entries.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/statemachine/State.h"
#include "framework/statemachine/StateMachineEngine.h"
#include "framework/statemachine/StepCallback.h"

using engine::SceneObject;
using tarnwick::Runtime::StateMachines::EnumValue;
using tarnwick::Runtime::StateMachines::State;
using tarnwick::Runtime::StateMachines::StateBase;
using tarnwick::Runtime::StateMachines::StateMachineEngine;
using tarnwick::Runtime::StateMachines::StepCallback;
using tarnwick::Runtime::StateMachines::Transition;
using tarnwick::Runtime::StateMachines::UpdateType;

namespace {

// The names matter as well as the values: Listen journals key.Name(), so expected texts such as
// "raise Won" spell the enumerators out.
enum class Phase { Idle, Falling, Won, Failed };

using Journal = std::vector<std::string>;
using TransitionPtr = std::shared_ptr<Transition>;

class StateMachineEngineTest : public testing::Test {
protected:
    // Declared before the runtime and so destroyed after it; a callback that still runs during
    // shutdown finds a live journal.
    Journal journal;
    engine::Runtime runtime;
    // Inside the tests this member hides the namespace of the same name, except before ::, where
    // variables are ignored in name look-up. That is why engine::Delegate still works beside
    // engine.AddData.
    StateMachineEngine& engine = SceneObject::Create("machine").Attach<StateMachineEngine>();

    std::shared_ptr<State<Phase>> MakeState(Phase key, const std::string& name) {
        auto note = [this, name](const char* what) {
            return [this, name, what] {
                journal.push_back(name + "." + what);
                return true;
            };
        };
        return std::make_shared<State<Phase>>(key, nullptr, note("frame"), note("physics"), nullptr,
                                              StateBase::TransitionList{});
    }
    // Builds a new callback on each call. Removal works with such a copy because equality rests on
    // the state and the operation.
    static StepCallback Frame(const std::shared_ptr<State<Phase>>& s) {
        return {s, &StateBase::OnFrameStep};
    }
    static StepCallback Physics(const std::shared_ptr<State<Phase>>& s) {
        return {s, &StateBase::OnPhysicsStep};
    }
    static TransitionPtr To(UpdateType mode, Phase to, std::function<bool()> condition = {}) {
        return std::make_shared<Transition>(mode, to, std::move(condition));
    }
    // Records the keys the engine raises.
    void Listen() {
        engine.onStateTransition.Add(engine::Delegate<void(EnumValue)>::Lambda(
            this, [this](EnumValue key) { journal.push_back("raise " + key.Name()); }));
    }
};

TEST_F(StateMachineEngineTest, AllListsStartEmpty) {
    EXPECT_TRUE(engine.FrameStepList().empty());
    EXPECT_TRUE(engine.PhysicsStepList().empty());
    EXPECT_TRUE(engine.FrameStepTransitions().empty());
    EXPECT_TRUE(engine.PhysicsStepTransitions().empty());
}

TEST_F(StateMachineEngineTest, AddDataKeepsOneEntryPerStateAndOperation) {
    auto a = MakeState(Phase::Idle, "a");
    auto b = MakeState(Phase::Falling, "b");
    // The first argument of AddData and RemoveData belongs to the physics list, the second to the
    // frame list, and an empty callback leaves its list alone. Passing a's frame operation first,
    // as below, therefore puts it in the physics list beside Physics(a) as a separate entry.
    engine.AddData(Physics(a), Frame(a));
    engine.AddData(Physics(a), Frame(a));
    engine.AddData({}, Frame(b));
    // The frame operation of a is not its physics operation.
    engine.AddData(StepCallback(a, &StateBase::OnFrameStep), {});
    EXPECT_EQ(engine.FrameStepList(), (std::vector<StepCallback>{Frame(a), Frame(b)}));
    EXPECT_EQ(engine.PhysicsStepList(), (std::vector<StepCallback>{Physics(a), Frame(a)}));

    engine.RemoveData({}, Frame(a));
    engine.RemoveData(Physics(b), {});  // not there: nothing
    EXPECT_EQ(engine.FrameStepList(), (std::vector<StepCallback>{Frame(b)}));
    EXPECT_EQ(engine.PhysicsStepList(), (std::vector<StepCallback>{Physics(a), Frame(a)}));
}

TEST_F(StateMachineEngineTest, TransitionsJoinTheListsOfTheirValidationMode) {
    auto f = To(UpdateType::FrameStep, Phase::Won);
    auto p = To(UpdateType::PhysicsStep, Phase::Won);
    auto both = To(UpdateType::Both, Phase::Won);
    // A mode that is none of the three enumerators joins neither list.
    auto odd = To(static_cast<UpdateType>(9), Phase::Won);
    engine.AddTransitions({});
    engine.AddTransitions(std::vector<TransitionPtr>{f, p, both, odd});
    EXPECT_EQ(engine.FrameStepTransitions(), (std::vector<TransitionPtr>{f, both}));
    EXPECT_EQ(engine.PhysicsStepTransitions(), (std::vector<TransitionPtr>{p, both}));
}

TEST_F(StateMachineEngineTest, RemoveTransitionsTakesTheFirstOccurrenceOfEachObject) {
    auto x = To(UpdateType::FrameStep, Phase::Won);
    auto y = To(UpdateType::Both, Phase::Won);
    // An equal but different object stays.
    auto twin = To(UpdateType::FrameStep, Phase::Won);
    engine.AddTransitions(std::vector<TransitionPtr>{x, y, twin, x});
    // The frame list starts as [x, y, twin, x]. One x and y go out, which leaves [twin, x]; y,
    // being Both, leaves the physics list as well.
    engine.RemoveTransitions(std::vector<TransitionPtr>{x, y});
    EXPECT_EQ(engine.FrameStepTransitions(), (std::vector<TransitionPtr>{twin, x}));
    EXPECT_TRUE(engine.PhysicsStepTransitions().empty());
}

TEST_F(StateMachineEngineTest, ClearDataEmptiesAllFourLists) {
    auto a = MakeState(Phase::Idle, "a");
    engine.AddData(Physics(a), Frame(a));
    engine.AddTransitions(std::vector<TransitionPtr>{To(UpdateType::Both, Phase::Won)});
    // One AddData call and one Both transition have put an entry into each of the four lists, so
    // each check below has something to clear.
    engine.ClearData();
    EXPECT_TRUE(engine.FrameStepList().empty());
    EXPECT_TRUE(engine.PhysicsStepList().empty());
    EXPECT_TRUE(engine.FrameStepTransitions().empty());
    EXPECT_TRUE(engine.PhysicsStepTransitions().empty());
}

TEST_F(StateMachineEngineTest, AStepTestsTransitionsInOrderThenRunsCallbacksLastFirst) {
    Listen();
    auto a = MakeState(Phase::Idle, "a");
    auto b = MakeState(Phase::Falling, "b");
    engine.AddData({}, Frame(a));
    engine.AddData({}, Frame(b));
    // A transition that holds does not end the walk: Won and Falling are both raised in this one
    // step, with Failed tested in between.
    engine.AddTransitions(
        std::vector<TransitionPtr>{To(UpdateType::FrameStep, Phase::Won, [] { return true; }),
                                   To(UpdateType::FrameStep, Phase::Failed, [] { return false; }),
                                   To(UpdateType::FrameStep, Phase::Falling, [] { return true; })});
    runtime.Step(0.01f);  // shorter than a physics step
    EXPECT_EQ(journal, (Journal{"raise Won", "raise Falling", "b.frame", "a.frame"}));
}

TEST_F(StateMachineEngineTest, PhysicsStepsWalkThePhysicsListsOnly) {
    Listen();
    auto a = MakeState(Phase::Idle, "a");
    engine.AddData(Physics(a), {});
    engine.AddTransitions(
        std::vector<TransitionPtr>{To(UpdateType::PhysicsStep, Phase::Won, [] { return true; })});
    runtime.Step(0.01f);
    EXPECT_TRUE(journal.empty());
    runtime.Step(0.01f);  // the accumulated time reaches one step
    EXPECT_EQ(journal, (Journal{"raise Won", "a.physics"}));
}

TEST_F(StateMachineEngineTest, TheTransitionWalkGoesOnOverTheChangedList) {
    auto third = To(UpdateType::FrameStep, Phase::Failed, [this] {
        journal.push_back("third tested");
        return false;
    });
    auto second = To(UpdateType::FrameStep, Phase::Won, [this] {
        journal.push_back("second tested");
        return false;
    });
    auto first = To(UpdateType::FrameStep, Phase::Falling, [] { return true; });
    engine.AddTransitions(std::vector<TransitionPtr>{first, second});
    // A switch: the first one's state goes out, a state with `third` comes in.
    engine.onStateTransition.Add(engine::Delegate<void(EnumValue)>::Lambda(this, [&](EnumValue) {
        engine.RemoveTransitions(std::vector<TransitionPtr>{first});
        engine.AddTransitions(std::vector<TransitionPtr>{third});
    }));
    // The walk goes by position. The first transition fires at 0, the listener turns the list into
    // [second] and then [second, third], and the walk moves on to 1, so `second`, now at 0, is not
    // tested in this step.
    runtime.Step(0.01f);
    // Position 1 of the changed list [second, third] is `third`; `second` slid under the walk.
    EXPECT_EQ(journal, (Journal{"third tested"}));
}

TEST_F(StateMachineEngineTest, CallbacksChangedDuringTheWalkRunAtMostOnceAndOnlyWhileRegistered) {
    auto main = MakeState(Phase::Idle, "main");
    auto other = MakeState(Phase::Won, "other");
    auto late = MakeState(Phase::Failed, "late");
    auto current = std::make_shared<State<Phase>>(Phase::Falling);
    current->Override(
        nullptr,
        [&] {
            journal.push_back("current.frame");
            // As a main state replaced from the current state's step does.
            engine.RemoveData({}, Frame(main));
            engine.AddData({}, Frame(late));
            engine.RemoveData({}, Frame(other));
            return true;
        },
        nullptr, nullptr);
    engine.AddData({}, Frame(other));
    engine.AddData({}, Frame(main));
    engine.AddData({}, StepCallback(current, &StateBase::OnFrameStep));
    // The walk starts at the end of [other, main, current]. The callback of current leaves
    // [current, late], and going on by position alone would run late and then current a second
    // time. Neither may happen: late has to wait for the next step, and main and other, removed
    // before their turn, do not run.
    runtime.Step(0.01f);
    EXPECT_EQ(journal, (Journal{"current.frame"}));
    journal.clear();
    // With current taken out, late is the one entry left, so the next step proves that it was
    // registered.
    engine.RemoveData({}, StepCallback(current, &StateBase::OnFrameStep));
    runtime.Step(0.01f);
    EXPECT_EQ(journal, (Journal{"late.frame"}));
}

TEST_F(StateMachineEngineTest, ADisabledEngineGetsNoSteps) {
    auto a = MakeState(Phase::Idle, "a");
    engine.AddData(Physics(a), Frame(a));
    engine.SetEnabled(false);
    runtime.Step(0.02f);
    EXPECT_TRUE(journal.empty());
    engine.SetEnabled(true);
    runtime.Step(0.02f);
    // One a.physics, not two: the step that passed while the engine was disabled is not made up
    // for.
    EXPECT_EQ(journal, (Journal{"a.physics", "a.frame"}));
}

TEST_F(StateMachineEngineTest, CallbacksCallTheStatesCurrentCallbacks) {
    auto a = MakeState(Phase::Idle, "a");
    engine.AddData({}, Frame(a));
    // Replaces the callbacks after registration. The engine's entry refers to the state and an
    // operation, not to a copy of the function, so the new one runs without registering again.
    a->Override(
        nullptr,
        [this] {
            journal.push_back("overridden");
            return false;
        },
        nullptr, nullptr);
    runtime.Step(0.01f);
    EXPECT_EQ(journal, (Journal{"overridden"}));
}

}  // namespace
