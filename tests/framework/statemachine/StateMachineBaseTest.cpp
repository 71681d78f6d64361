/*
 * Checks that a machine and its engine stay consistent while the machine is disabled, has its step
 * switches flipped, is merged with another or is destroyed. Tests build machines from states that
 * write their callbacks into the fixture's journal, then step the runtime or read the engine's
 * lists. A frame runs its physics step before its frame step, and within a step transitions are
 * tested before callbacks run. Construction already starts the first state, so the journal is
 * cleared before the action under test.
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

using engine::SceneObject;
using tarnwick::Runtime::StateMachines::EnumValue;
using tarnwick::Runtime::StateMachines::StateMachine;
using tarnwick::Runtime::StateMachines::StateMachineBase;
using tarnwick::Runtime::StateMachines::StateMachineEngine;

namespace statemachine_test {
namespace {

class StateMachineBaseTest : public MachineTest {};

TEST_F(StateMachineBaseTest, ADisabledMachineSwitchesWithoutStartOrEndAndItsEngineRestsToo) {
    auto a = states.Make(Phase::Waiting, "a");
    auto b = states.Make(Phase::Falling, "b");
    Machine machine(host, {a, b});
    journal.clear();
    machine.SetEnabled(false);
    EXPECT_FALSE(machine.Engine()->Enabled());
    // A switch made while disabled still changes the current state and the engine's registrations;
    // a.end and b.start are what is left out.
    machine.SwitchState(Phase::Falling);
    EXPECT_EQ(machine.CurrentState(), b);
    EXPECT_EQ(FrameStates(*machine.Engine()), (std::vector<const StateBase*>{b.get()}));
    runtime.Step(kFrameWithPhysics);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(machine.EndCurrentState(), b);
    EXPECT_TRUE(journal.empty());

    machine.SetEnabled(true);
    // EndCurrentState left no current state, so the re-enabled machine has nothing to end: the
    // journal opens with a.start, with no b.end before it.
    machine.SwitchState(a);
    runtime.Step(kFrameWithPhysics);
    EXPECT_EQ(journal, (Journal{"a.start", "a.physics", "a.frame"}));
}

// --- transitions in the frame step and the physics step

struct StepCase {
    // Becomes the suffix of the test's name, so it must be unique among the rows and hold only
    // letters, digits and underscores.
    const char* name;
    UpdateType mode;
    // The two step switches given to the constructor gate the states' step callbacks, not the
    // transitions. With both false, a Both transition is still tested as t?physics and t?frame,
    // but A.physics and A.frame are absent.
    bool frameStepEnabled;
    bool physicsStepEnabled;
    bool enabled;
    // What the condition returns, not the outcome: the Disabled row has it true and still expects
    // no test and no switch.
    bool fires;
    Journal journal;  // of one frame holding one physics step
};

class TransitionSteps : public StateMachineBaseTest,
                        public testing::WithParamInterface<StepCase> {};

TEST_P(TransitionSteps, ConditionsAreTestedAndCallbacksRunInTheirSteps) {
    const StepCase& c = GetParam();
    const bool fires = c.fires;
    // The transition t belongs to A, so it leaves the engine together with A once it fires. In
    // BothFiresInThePhysicsStep it is tested in the physics step, B takes over in time for
    // B.physics, and the frame step that follows has no t left to test.
    auto a = states.Make(Phase::Waiting, "A",
                         {states.To(Phase::Falling, c.mode, "t", [fires] { return fires; })});
    auto b = states.Make(Phase::Falling, "B");
    Machine machine(host, c.frameStepEnabled, c.physicsStepEnabled, {}, {a, b});
    machine.SetEnabled(c.enabled);
    journal.clear();
    runtime.Step(kFrameWithPhysics);
    EXPECT_EQ(journal, c.journal);
    EXPECT_EQ(machine.CurrentState(), fires && c.enabled ? b : a);
}

INSTANTIATE_TEST_SUITE_P(
    StateMachineBase, TransitionSteps,
    testing::Values(
        StepCase{
            "FrameHeld", UpdateType::FrameStep, true, false, true, false, {"t?frame", "A.frame"}},
        StepCase{"FrameFires",
                 UpdateType::FrameStep,
                 true,
                 false,
                 true,
                 true,
                 {"t?frame", "A.end", "B.start", "B.frame"}},
        StepCase{"PhysicsHeld",
                 UpdateType::PhysicsStep,
                 true,
                 false,
                 true,
                 false,
                 {"t?physics", "A.frame"}},
        StepCase{"PhysicsFires",
                 UpdateType::PhysicsStep,
                 true,
                 false,
                 true,
                 true,
                 {"t?physics", "A.end", "B.start", "B.frame"}},
        StepCase{"BothHeld",
                 UpdateType::Both,
                 true,
                 true,
                 true,
                 false,
                 {"t?physics", "A.physics", "t?frame", "A.frame"}},
        StepCase{"BothFiresInThePhysicsStep",
                 UpdateType::Both,
                 true,
                 true,
                 true,
                 true,
                 {"t?physics", "A.end", "B.start", "B.physics", "B.frame"}},
        StepCase{"StepSwitchesOffKeepTransitions",
                 UpdateType::Both,
                 false,
                 false,
                 true,
                 false,
                 {"t?physics", "t?frame"}},
        StepCase{"PhysicsOnly",
                 UpdateType::PhysicsStep,
                 false,
                 true,
                 true,
                 true,
                 {"t?physics", "A.end", "B.start", "B.physics"}},
        StepCase{"Disabled", UpdateType::Both, true, true, false, true, {}}),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

TEST_F(StateMachineBaseTest, AFrameStepSwitchOffTakesAllTransitionsOutAndOnRestoresThem) {
    auto a =
        states.Make(Phase::Waiting, "a",
                    {states.To(Phase::Won, UpdateType::FrameStep, "f", [] { return false; }),
                     states.To(Phase::Won, UpdateType::PhysicsStep, "p", [] { return false; })});
    Machine machine(host, {a, states.Make(Phase::Won, "won")});
    const StateMachineEngine& engine = *machine.Engine();
    // Switching the frame step off under an active state clears its transitions from both lists,
    // even p, which is tested in the physics step, while the physics callback stays. A machine
    // constructed with the switch off keeps its transitions instead. Switching on again puts f and
    // p back into their own lists.
    machine.SetFrameStepEnabled(false);
    EXPECT_TRUE(engine.FrameStepList().empty());
    EXPECT_EQ(PhysicsStates(engine), (std::vector<const StateBase*>{a.get()}));
    EXPECT_TRUE(engine.FrameStepTransitions().empty());
    EXPECT_TRUE(engine.PhysicsStepTransitions().empty());

    machine.SetFrameStepEnabled(true);
    EXPECT_EQ(FrameStates(engine), (std::vector<const StateBase*>{a.get()}));
    EXPECT_EQ(engine.FrameStepTransitions(),
              (std::vector<std::shared_ptr<Transition>>{(*a->transitions())[0]}));
    EXPECT_EQ(engine.PhysicsStepTransitions(),
              (std::vector<std::shared_ptr<Transition>>{(*a->transitions())[1]}));
}

TEST_F(StateMachineBaseTest, TurningAStepOnWhileAStateIsActiveDoesNotDoubleItsTransitions) {
    bool go = false;
    auto a = states.Make(Phase::Waiting, "a",
                         {states.To(Phase::Falling, UpdateType::Both, "t", [&] { return go; })});
    auto b = states.Make(Phase::Falling, "b");
    Machine machine(host, true, false, {}, {a, b});
    machine.SetPhysicsStepEnabled(true);
    EXPECT_EQ(machine.Engine()->FrameStepTransitions().size(), 1u);
    EXPECT_EQ(machine.Engine()->PhysicsStepTransitions().size(), 1u);

    go = true;
    journal.clear();
    runtime.Step(kFrameWithPhysics);
    // A second copy would have outlived the switch and been tested again in the frame step.
    EXPECT_EQ(journal, (Journal{"t?physics", "a.end", "b.start", "b.physics", "b.frame"}));
    EXPECT_TRUE(machine.Engine()->FrameStepTransitions().empty());
    EXPECT_TRUE(machine.Engine()->PhysicsStepTransitions().empty());
}

// --- machines sharing an engine

enum class Tint { Plain, Shiny };

TEST_F(StateMachineBaseTest, MergedMachinesShareTheFirstEngineAndBothHearItsTransitions) {
    Host& otherHost = SceneObject::Create("other").Attach<Host>();
    auto a = states.Make(Phase::Waiting, "a");
    Machine first(host, {a, states.Make(Phase::Won, "won")});
    bool shine = false;
    auto plain = std::make_shared<State<Tint>>(
        Tint::Plain, nullptr,
        [&] {
            journal.push_back("plain.frame");
            return true;
        },
        nullptr, nullptr,
        StateBase::TransitionList{std::make_shared<Transition>(UpdateType::FrameStep, Tint::Shiny,
                                                               [&] { return shine; })});
    auto shiny = std::make_shared<State<Tint>>(Tint::Shiny);
    EnumStateMachine<Tint> second(otherHost, {plain, shiny});
    StateMachineEngine* own = second.Engine();

    // The second machine gives up its own engine component, and its registrations go into the
    // first's engine behind those already there. The list becomes [a, plain], and since callbacks
    // run from the end, plain.frame comes before a.frame.
    StateMachineBase::Merge(first, second);
    EXPECT_EQ(second.Engine(), first.Engine());
    EXPECT_NE(own, nullptr);
    EXPECT_EQ(otherHost.Owner().FindComponent<StateMachineEngine>(), nullptr);
    EXPECT_EQ(FrameStates(*first.Engine()), (std::vector<const StateBase*>{a.get(), plain.get()}));

    journal.clear();
    runtime.Step(kFrameOnly);
    EXPECT_EQ(journal, (Journal{"plain.frame", "a.frame"}));

    // Two log lines come from one failed switch in the first machine: the look-up by key reports
    // Shiny, then the null state it yields is refused.
    shine = true;
    runtime.Step(kFrameOnly);
    EXPECT_EQ(second.CurrentState(), shiny);
    EXPECT_EQ(first.CurrentState(), a);
    // The first machine hears the key too and has no state for it.
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"Requested state Shiny doesn't exist",
                                        "State doesn't exist, and cannot be switched to"}));

    StateMachineBase::Merge(first, second);  // again: still one binding, one engine
    StateMachineBase::Merge(first, first);
    // One binding for each of the two machines. Repeating a merge, or merging a machine with
    // itself, must not bind again, or one transition would be handled twice.
    EXPECT_EQ(first.Engine()->onStateTransition.Count(), 2);
}

// --- lifetimes

TEST_F(StateMachineBaseTest, AMachineThatGoesTakesItsStatesOutOfItsEngine) {
    auto a = states.Make(Phase::Waiting, "a",
                         {states.To(Phase::Won, UpdateType::Both, "t", [] { return true; })});
    auto machine = std::make_unique<Machine>(host, Machine::StateList{a});
    // The engine is a component of the host object, not part of the machine, so this pointer stays
    // valid after the reset.
    StateMachineEngine* engine = machine->Engine();
    machine.reset();
    EXPECT_TRUE(engine->FrameStepList().empty());
    EXPECT_TRUE(engine->FrameStepTransitions().empty());
    EXPECT_EQ(engine->onStateTransition.Count(), 0);
    journal.clear();
    // The condition of t is true, so a registration left behind would show up here as t?physics.
    runtime.Step(kFrameWithPhysics);
    EXPECT_TRUE(journal.empty());
}

TEST_F(StateMachineBaseTest, AMachineOutlivesItsEngine) {
    auto a = states.Make(Phase::Waiting, "a");
    auto b = states.Make(Phase::Won, "b");
    Machine machine(host, {a, b});
    // Leaves the machine with a null engine, so each call below has to manage without one. End and
    // start callbacks still run because the machine makes those calls itself.
    engine::Destroy(machine.Engine());
    EXPECT_EQ(machine.Engine(), nullptr);
    journal.clear();
    EXPECT_TRUE(machine.SwitchState(b));
    machine.SetEnabled(false);
    machine.SetFrameStepEnabled(false);
    machine.SetMainState(a);
    EXPECT_EQ(journal, (Journal{"a.end", "b.start", "a.start"}));
    runtime.Step(kFrameWithPhysics);
}

}  // namespace
}  // namespace statemachine_test
