/*
 * Tests machines through their public calls: building and adding, look-ups, switching, the main
 * state, overriding and steady running. A machine holds its states by key and in order of adding,
 * has at most one current state and one main state beside it, and registers the callbacks and
 * transitions of those two with its engine. After a call, the journal of callbacks, the machine's
 * own answers and the engine's lists have to agree. Error texts are compared word for word, so
 * rewording a log message breaks these tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/statemachine/EnumStateMachine.h"
#include "framework/statemachine/StateMachine.h"
#include "framework/statemachine/StateMachineEngine.h"
#include "tests/framework/statemachine/Fixture.h"
#include "tools/alloccount/AllocationCounter.h"

using engine::SceneObject;
using tarnwick::Runtime::StateMachines::EnumValue;
using tarnwick::Runtime::StateMachines::StateMachine;
using tarnwick::Runtime::StateMachines::StateMachineBase;
using tarnwick::Runtime::StateMachines::StateMachineEngine;

namespace statemachine_test {
namespace {

class TypedStateMachineTest : public MachineTest {};

// --- construction and adding

TEST_F(TypedStateMachineTest, TheFirstStateBecomesCurrentAndStartsOnceDuringConstruction) {
    auto a = states.Make(Phase::Waiting, "a");
    auto b = states.Make(Phase::Falling, "b");
    auto c = states.Make(Phase::Won, "c");
    // Each state is initialised and added in turn, and the first one becomes current at once. That
    // is why a.start stands between "init Waiting" and "init Falling" rather than after all three.
    Machine machine(host, true, false,
                    [&](PhaseState& s) { journal.push_back("init " + s.implicitType().Name()); },
                    {a, b, c});
    EXPECT_EQ(journal, (Journal{"init Waiting", "a.start", "init Falling", "init Won"}));
    EXPECT_EQ(machine.CurrentState(), a);
    EXPECT_EQ(machine.MainState(), nullptr);
    ASSERT_NE(machine.Engine(), nullptr);
    EXPECT_EQ(host.Owner().FindComponent<StateMachineEngine>(), machine.Engine());
    EXPECT_EQ(FrameStates(*machine.Engine()), (std::vector<const StateBase*>{a.get()}));
    EXPECT_TRUE(machine.Engine()->PhysicsStepList().empty());
    EXPECT_EQ(machine.StatesOrder(),
              (std::vector<EnumValue>{Phase::Waiting, Phase::Falling, Phase::Won}));
}

TEST_F(TypedStateMachineTest, TheShortFormsTurnBothStepsOn) {
    Machine withInit(host, [](PhaseState&) {}, {states.Make(Phase::Waiting, "a")});
    Machine bare(host, {states.Make(Phase::Waiting, "b")});
    Machine full(host, false, false, {}, {});
    EXPECT_TRUE(withInit.frameStepEnabled());
    EXPECT_TRUE(withInit.physicsStepEnabled());
    EXPECT_TRUE(bare.frameStepEnabled());
    EXPECT_TRUE(bare.physicsStepEnabled());
    EXPECT_FALSE(full.frameStepEnabled());
    EXPECT_FALSE(full.physicsStepEnabled());
    EXPECT_TRUE(full.enabled());
    EXPECT_EQ(full.CurrentState(), nullptr);
    // Each machine has its own engine on the same object.
    EXPECT_NE(withInit.Engine(), bare.Engine());
}

TEST_F(TypedStateMachineTest, AddingATakenKeyLogsAndKeepsTheFirstState) {
    auto first = states.Make(Phase::Falling, "first");
    auto second = states.Make(Phase::Falling, "second");
    Machine machine(host, {first});
    // A duplicate key is logged and dropped, and the order list does not grow, whereas a null
    // state throws.
    machine.AddState(second);
    EXPECT_EQ(
        Errors(),
        (std::vector<std::string>{"You're trying to add state Falling, but it already exists"}));
    EXPECT_EQ(machine.GetState(Phase::Falling), first);
    EXPECT_EQ(machine.StatesOrder().size(), 1u);
    EXPECT_THROW(machine.AddState(nullptr), std::invalid_argument);
}

TEST_F(TypedStateMachineTest, AListWithANoneStateIsRefusedBeforeAnythingIsBuilt) {
    auto a = states.Make(Phase::Waiting, "a");
    // The null check covers the whole list before any work is done: a, though valid and first, is
    // not started, and no engine is attached to the host.
    EXPECT_THROW(Machine(host, {a, nullptr}), std::invalid_argument);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(host.Owner().FindComponent<StateMachineEngine>(), nullptr);
}

TEST_F(TypedStateMachineTest, AddingToAMachineWithoutACurrentStateSwitchesToTheNewOne) {
    Machine machine(host, {});
    auto a = states.Make(Phase::Won, "a");
    auto b = states.Make(Phase::Failed, "b");
    // The empty place of the current state goes to a; by the time b is added that place is taken,
    // so b is not started.
    machine.AddStates({a, b});
    EXPECT_EQ(machine.CurrentState(), a);
    EXPECT_EQ(journal, (Journal{"a.start"}));
}

// --- look-ups

TEST_F(TypedStateMachineTest, LookUpsByKeyAndIndex) {
    auto a = states.Make(Phase::Waiting, "a");
    auto b = states.Make(Phase::Won, "b");
    Machine machine(host, {a, b});
    EXPECT_EQ(machine.GetState(Phase::Won), b);
    EXPECT_TRUE(Errors().empty());
    // A missing key gives null and a log line, whereas an index outside the list throws: with two
    // states, both 2 and -1 do.
    EXPECT_EQ(machine.GetState(Phase::Failed), nullptr);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Requested state Failed doesn't exist"}));

    EXPECT_EQ(machine.GetStateAtIndex(0), a);
    EXPECT_EQ(machine.GetStateAtIndex(1), b);
    EXPECT_THROW(machine.GetStateAtIndex(2), std::out_of_range);
    EXPECT_THROW(machine.GetStateAtIndex(-1), std::out_of_range);
}

TEST_F(TypedStateMachineTest, NextStateFollowsTheOrderOfAddingAndWraps) {
    // Keys are added out of enumeration order. Phase::Waiting has a lower value than Phase::Won,
    // yet b follows a, so the order of adding counts and not the value.
    auto a = states.Make(Phase::Won, "a");
    auto b = states.Make(Phase::Waiting, "b");
    auto c = states.Make(Phase::Failed, "c");
    Machine machine(host, {a, b, c});
    EXPECT_EQ(machine.GetNextState(), b);
    machine.SwitchToNextState();
    machine.SwitchToNextState();
    EXPECT_EQ(machine.CurrentState(), c);
    machine.SwitchToNextState();
    EXPECT_EQ(machine.CurrentState(), a);
    machine.EndCurrentState();
    EXPECT_EQ(machine.GetNextState(), a);

    Machine empty(host, {});
    EXPECT_EQ(empty.GetNextState(), nullptr);
}

// --- switching

TEST_F(TypedStateMachineTest, SwitchingEndsTheOldStateAndStartsAndRegistersTheNewOne) {
    // Belongs to a, so the switch has to take it out of the engine along with a's callbacks; left
    // behind, it would still be tested after a has ended.
    auto toB = states.To(Phase::Falling, UpdateType::FrameStep, "toB", [] { return false; });
    auto a = states.Make(Phase::Waiting, "a", {toB});
    auto b = states.Make(Phase::Falling, "b");
    Machine machine(host, true, true, {}, {a, b});
    journal.clear();
    EXPECT_TRUE(machine.SwitchState(b));
    EXPECT_EQ(journal, (Journal{"a.end", "b.start"}));
    EXPECT_EQ(machine.CurrentState(), b);
    const StateMachineEngine& engine = *machine.Engine();
    EXPECT_EQ(FrameStates(engine), (std::vector<const StateBase*>{b.get()}));
    EXPECT_EQ(PhysicsStates(engine), (std::vector<const StateBase*>{b.get()}));
    EXPECT_TRUE(engine.FrameStepTransitions().empty());
}

TEST_F(TypedStateMachineTest, SwitchingToTheCurrentStateNeedsForce) {
    auto a = states.Make(Phase::Waiting, "a");
    Machine machine(host, {a});
    journal.clear();
    // Without force the call returns false and runs nothing. With force the state goes through a
    // full end and start, and its entry in the engine must not double.
    EXPECT_FALSE(machine.SwitchState(a, false));
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(machine.SwitchState(machine.CurrentState(), true));
    EXPECT_EQ(journal, (Journal{"a.end", "a.start"}));
    EXPECT_EQ(FrameStates(*machine.Engine()), (std::vector<const StateBase*>{a.get()}));
}

TEST_F(TypedStateMachineTest, SwitchingToAStateTheMachineDoesNotHoldIsRefused) {
    auto a = states.Make(Phase::Waiting, "a");
    Machine machine(host, {a});
    journal.clear();
    // Has the same key as a and is still refused: membership is decided by the object, not by its
    // key.
    EXPECT_FALSE(machine.SwitchState(states.Make(Phase::Waiting, "stranger")));
    EXPECT_FALSE(machine.SwitchState(nullptr));
    // Four log lines come from three calls. This one logs its failed look-up, then passes on the
    // null result, which is refused like the nullptr above.
    machine.SwitchState(Phase::Won);  // by a key without a state
    EXPECT_EQ(
        Errors(),
        (std::vector<std::string>{
            std::string("State") + kPhaseStateName + " doesn't exist, and cannot be switched to",
            "State doesn't exist, and cannot be switched to", "Requested state Won doesn't exist",
            "State doesn't exist, and cannot be switched to"}));
    EXPECT_EQ(machine.CurrentState(), a);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TypedStateMachineTest, AStartCallbackThatSwitchesAgainWinsAndLeavesTheEngineConsistent) {
    auto c = states.Make(Phase::Won, "c");
    auto a = states.Make(Phase::Waiting, "a");
    // Made with empty callbacks at first, since its start callback needs the machine and the
    // machine is built from b. Override fills them in afterwards.
    auto b = std::make_shared<PhaseState>(
        Phase::Falling, nullptr, nullptr, nullptr, nullptr,
        StateBase::TransitionList{
            states.To(Phase::Waiting, UpdateType::Both, "bBack", [] { return false; })});
    Machine machine(host, {a, b, c});
    b->Override(
        [&] {
            journal.push_back("b.start");
            machine.SwitchState(Phase::Won);
            return true;
        },
        nullptr, nullptr,
        [&] {
            journal.push_back("b.end");
            return true;
        });
    journal.clear();
    // The outer call ends a and starts b; b's start switches to c, which ends b and starts c
    // before the outer call resumes. The outer call must then leave c's registrations alone:
    // adding b now would put its bBack transition into both lists. It still returns true, although
    // c is current.
    EXPECT_TRUE(machine.SwitchState(b));
    EXPECT_EQ(journal, (Journal{"a.end", "b.start", "b.end", "c.start"}));
    EXPECT_EQ(machine.CurrentState(), c);
    const StateMachineEngine& engine = *machine.Engine();
    EXPECT_EQ(FrameStates(engine), (std::vector<const StateBase*>{c.get()}));
    EXPECT_TRUE(engine.FrameStepTransitions().empty());
    EXPECT_TRUE(engine.PhysicsStepTransitions().empty());
}

// --- the main state

TEST_F(TypedStateMachineTest, TheMainStateRunsBesideTheCurrentOneWhichStepsFirst) {
    auto a = states.Make(Phase::Waiting, "a");
    auto b = states.Make(Phase::Falling, "b");
    auto main = states.Make(Phase::Finishing, "main");
    Machine machine(host, {a, b});
    machine.SetMainState(main);
    // The order of steps rests on this switch coming after SetMainState. The engine's lists go
    // from [a, main] to [main, b], and since callbacks run from the end, b steps before main in
    // the physics step and in the frame step.
    machine.SwitchState(b);
    journal.clear();
    runtime.Step(kFrameWithPhysics);
    EXPECT_EQ(journal, (Journal{"b.physics", "main.physics", "b.frame", "main.frame"}));
}

TEST_F(TypedStateMachineTest, SetMainStateEndsAndStartsEvenWhenDisabledOverrideRunsNeither) {
    auto a = states.Make(Phase::Waiting, "a");
    auto m1 = states.Make(Phase::Finishing, "m1");
    auto m2 = states.Make(Phase::Won, "m2");
    auto m3 = states.Make(Phase::Failed, "m3");
    Machine machine(host, {a});
    machine.SetEnabled(false);
    journal.clear();
    // Unlike SwitchState, which stays silent on a disabled machine, SetMainState runs the start
    // and end callbacks anyway.
    machine.SetMainState(m1);
    machine.SetMainState(m2);
    EXPECT_EQ(journal, (Journal{"m1.start", "m1.end", "m2.start"}));
    EXPECT_EQ(machine.MainState(), m2);

    journal.clear();
    // Swaps the main state without m2.end or m3.start, but the engine's entries do change over to
    // m3.
    machine.OverrideMainState(m3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(machine.MainState(), m3);
    EXPECT_EQ(FrameStates(*machine.Engine()), (std::vector<const StateBase*>{a.get(), m3.get()}));
    machine.SetMainState(nullptr);
    EXPECT_EQ(journal, (Journal{"m3.end"}));
    EXPECT_EQ(FrameStates(*machine.Engine()), (std::vector<const StateBase*>{a.get()}));
}

TEST_F(TypedStateMachineTest, EndCurrentStateLeavesNoCurrentState) {
    auto a = states.Make(Phase::Waiting, "a",
                         {states.To(Phase::Won, UpdateType::Both, "t", [] { return false; })});
    Machine machine(host, {a, states.Make(Phase::Won, "won")});
    journal.clear();
    EXPECT_EQ(machine.EndCurrentState(), a);
    EXPECT_EQ(journal, (Journal{"a.end"}));
    EXPECT_EQ(machine.CurrentState(), nullptr);
    const StateMachineEngine& engine = *machine.Engine();
    EXPECT_TRUE(engine.FrameStepList().empty());
    EXPECT_TRUE(engine.PhysicsStepList().empty());
    EXPECT_TRUE(engine.FrameStepTransitions().empty());
    EXPECT_TRUE(engine.PhysicsStepTransitions().empty());
    EXPECT_EQ(machine.EndCurrentState(), nullptr);
}

// --- overriding

TEST_F(TypedStateMachineTest, OverridingTheCurrentStateSwapsItInTheEngineOnly) {
    auto a = states.Make(Phase::Waiting, "a");
    auto replacement = states.Make(Phase::Waiting, "replacement");
    Machine machine(host, {a});
    journal.clear();
    // Changes what CurrentState returns and what the engine steps, while the machine still holds a
    // under this key. That is why the forced switch to the replacement is refused below.
    machine.OverrideState(Phase::Waiting, replacement);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(machine.CurrentState(), replacement);
    EXPECT_EQ(machine.GetState(Phase::Waiting), a);
    EXPECT_EQ(FrameStates(*machine.Engine()), (std::vector<const StateBase*>{replacement.get()}));
    // The replacement is not one of the machine's states.
    EXPECT_FALSE(machine.SwitchState(replacement, true));
}

TEST_F(TypedStateMachineTest, OverridingAnotherStateReplacesItInTheMap) {
    auto a = states.Make(Phase::Waiting, "a");
    auto b = states.Make(Phase::Won, "b");
    auto replacement = states.Make(Phase::Won, "replacement");
    Machine machine(host, {a, b});
    // Here b is not current, so the override changes the state held for Phase::Won. From then on b
    // itself counts as foreign and cannot be switched to.
    machine.OverrideState(b, replacement);
    EXPECT_EQ(machine.GetState(Phase::Won), replacement);
    EXPECT_EQ(machine.CurrentState(), a);
    EXPECT_TRUE(machine.SwitchState(replacement));
    EXPECT_FALSE(machine.SwitchState(b));
}

TEST_F(TypedStateMachineTest, OverridingIsRefusedForOtherKeysAndForeignStates) {
    auto a = states.Make(Phase::Waiting, "a");
    Machine machine(host, {a});
    machine.OverrideState(a, states.Make(Phase::Won, "other key"));
    machine.OverrideState(states.Make(Phase::Won, "stranger"), states.Make(Phase::Won, "x"));
    // By key the call logs twice: the failed look-up, then the refusal, whose text begins with a
    // space because there is no state to name.
    machine.OverrideState(Phase::Failed, states.Make(Phase::Failed, "y"));
    EXPECT_EQ(
        Errors(),
        (std::vector<std::string>{
            std::string(kPhaseStateName) + " and " + kPhaseStateName + " has different types",
            std::string(kPhaseStateName) + " doesn't exist, and cannot be overwritten",
            "Requested state Failed doesn't exist", " doesn't exist, and cannot be overwritten"}));
    EXPECT_EQ(machine.CurrentState(), a);
    // Stands after the comparison of the error list, since this look-up logs a line of its own.
    EXPECT_EQ(machine.GetState(Phase::Won), nullptr);
    EXPECT_THROW(machine.OverrideState(a, nullptr), std::invalid_argument);
}

TEST_F(TypedStateMachineTest, ChainedTransitionsMayFireInOneStep) {
    // The current state's transition stands before the main state's: once it fires, the main
    // state's slides into its place and the new current state's lands where the walk goes on.
    auto main =
        states.Make(Phase::Finishing, "main",
                    {states.To(Phase::Won, UpdateType::FrameStep, "m", [] { return false; })});
    auto a =
        states.Make(Phase::Waiting, "a",
                    {states.To(Phase::Falling, UpdateType::FrameStep, "ab", [] { return true; })});
    auto b = states.Make(Phase::Falling, "b",
                         {states.To(Phase::Won, UpdateType::FrameStep, "bw", [] { return true; })});
    auto won = states.Make(Phase::Won, "won");
    Machine machine(host, true, false, {}, {a, b, won});
    machine.SetMainState(main);
    journal.clear();
    // Transitions start as [ab, m]. At position 0 ab fires, and the switch turns the list into [m]
    // and then [m, bw]; the walk goes on at 1, finds bw and switches again to won. By then m has
    // slid to 0 and is not tested in this step, so no "m?frame" appears. The callbacks stand as
    // [main, won] and run from the end.
    runtime.Step(kFrameOnly);
    EXPECT_EQ(journal, (Journal{"ab?frame", "a.end", "b.start", "bw?frame", "b.end", "won.start",
                                "won.frame", "main.frame"}));
    EXPECT_EQ(machine.CurrentState(), won);
}

// --- untyped machines

enum class Door { Open, Shut };
enum class Tint { Plain, Shiny };

TEST_F(TypedStateMachineTest, AnUntypedMachineHoldsStatesOfAnyEnumeration) {
    auto open = std::make_shared<State<>>(Door::Open);
    // Phase::Waiting is 0 as well, so all three keys share one number and the enumeration alone
    // tells them apart.
    auto waiting = std::make_shared<State<>>(Phase::Waiting);
    // Same number as Door::Open, different key.
    auto plain = std::make_shared<State<>>(Tint::Plain);
    StateMachine machine(host, {open, waiting, plain});
    EXPECT_EQ(machine.StatesOrder().size(), 3u);
    EXPECT_EQ(machine.GetState(Tint::Plain), plain);
    machine.SwitchState(Phase::Waiting);
    EXPECT_EQ(machine.CurrentState(), waiting);
    EXPECT_TRUE(Errors().empty());
}

// --- steady steps

TEST_F(TypedStateMachineTest, SwitchingBackAndForthEveryFrameDoesNotAllocate) {
    auto toB = std::make_shared<Transition>(UpdateType::Both, Phase::Falling, [] { return true; });
    auto toA = std::make_shared<Transition>(UpdateType::Both, Phase::Waiting, [] { return true; });
    int steps = 0;
    // A bare counter takes the place of the journal, whose growing list of strings would itself
    // allocate.
    auto count = [&steps] {
        ++steps;
        return true;
    };
    auto a = std::make_shared<PhaseState>(Phase::Waiting, count, count, count, count,
                                          StateBase::TransitionList{toB});
    auto b = std::make_shared<PhaseState>(Phase::Falling, count, count, count, count,
                                          StateBase::TransitionList{toA});
    Machine machine(host, {a, b});
    // Ten uncounted frames let the engine's lists reach their working size. Each frame switches
    // twice: toB brings in b in the physics step, then toA brings back a in the frame step. A step
    // switches just once because the new transition lands at position 0, which the walk has
    // already passed.
    for (int i = 0; i < 10; ++i) runtime.Step(kFrameWithPhysics);
    const std::size_t before = alloccount::Allocations();
    const int stepsBefore = steps;
    for (int i = 0; i < 100; ++i) runtime.Step(kFrameWithPhysics);
    EXPECT_EQ(alloccount::Allocations() - before, 0u);
    // Zero allocations mean something only if callbacks did run during the counted frames.
    EXPECT_GT(steps, stepsBefore);
}

}  // namespace
}  // namespace statemachine_test
