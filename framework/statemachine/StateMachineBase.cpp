/*
 * Keeps the engine's lists in line with a machine's active states. Step switches, merges and the
 * derived machine's state changes reach those lists through PassStateToEngine, which adds or
 * removes one state's transitions and step callbacks. Without an engine the switches are still
 * stored, but nothing is passed on.
 */
#include "framework/statemachine/StateMachineBase.h"

#include <span>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace tarnwick::Runtime::StateMachines {

namespace {

// The span views the list inside the state, so the state must outlive it. A state built without a
// list gives an empty span.
std::span<const std::shared_ptr<Transition>> TransitionsOf(const StateBase& state) {
    const StateBase::TransitionList* list = state.transitions();
    if (list == nullptr) return {};
    return *list;
}

}  // namespace

// The derived part is already gone here and the state getters are pure virtual, so a derived
// machine must take its states out in its own destructor.
StateMachineBase::~StateMachineBase() = default;

void StateMachineBase::SetEnabled(bool enabled) {
    if (m_engine) m_engine->SetEnabled(enabled);
    _enabled = enabled;
}

void StateMachineBase::SetFrameStepEnabled(bool enabled) {
    const bool old = _frameStepEnabled;
    // Stored before ApplySettings, because PassStateToEngine reads the switch when it adds.
    _frameStepEnabled = enabled;
    ApplySettings(old, enabled, UpdateType::FrameStep);
}

void StateMachineBase::SetPhysicsStepEnabled(bool enabled) {
    const bool old = _physicsStepEnabled;
    _physicsStepEnabled = enabled;
    ApplySettings(old, enabled, UpdateType::PhysicsStep);
}

void StateMachineBase::ApplySettings(bool oldValue, bool newValue, UpdateType type) {
    if (oldValue == newValue) return;
    // The active states' transitions are in the engine whatever the switches; without taking them
    // out first, turning a switch on would add every one of them a second time, and the copy
    // would outlive its state's next switch.
    PassActiveStates(DataMode::Remove, type);
    if (newValue) PassActiveStates(DataMode::Add, type);
}

void StateMachineBase::PassActiveStates(DataMode mode, UpdateType type) {
    // Transitions are tested in the order added and callbacks run newest first. Passed in this
    // way, the main state's transitions are tested before the current state's, and its callback
    // runs after.
    PassStateToEngine(MainStateBase(), mode, type);
    PassStateToEngine(CurrentStateBase(), mode, type);
}

void StateMachineBase::PassStateToEngine(const std::shared_ptr<StateBase>& state, DataMode mode,
                                         UpdateType updateType) {
    if (!state || !m_engine) return;
    StateMachineEngine& engine = *m_engine;
    const bool add = mode == DataMode::Add;
    if (add)
        engine.AddTransitions(TransitionsOf(*state));
    else
        engine.RemoveTransitions(TransitionsOf(*state));

    if (updateType == UpdateType::FrameStep || updateType == UpdateType::Both) {
        const StepCallback callback(state, &StateBase::OnFrameStep);
        // Removal ignores the switch: when it is being turned off it already reads false, and a
        // check here would leave the callback registered.
        if (!add)
            engine.RemoveData({}, callback);
        else if (_frameStepEnabled)
            engine.AddData({}, callback);
    }
    if (updateType == UpdateType::PhysicsStep || updateType == UpdateType::Both) {
        const StepCallback callback(state, &StateBase::OnPhysicsStep);
        if (!add)
            engine.RemoveData(callback, {});
        else if (_physicsStepEnabled)
            engine.AddData(callback, {});
    }
}

void StateMachineBase::Merge(StateMachineBase& a, StateMachineBase& b) {
    if (&a == &b) return;
    StateMachineEngine* own = b.m_engine.Get();
    // When both machines already share an engine it must survive, so only a separate one is
    // destroyed.
    if (own != nullptr && own != a.m_engine.Get()) {
        b._transitions.CancelAll();
        engine::Destroy(own);
    }
    b.m_engine = a.m_engine;
    if (!a.m_engine) return;
    StateMachineEngine& shared = *a.m_engine;
    // AddTransitions does not look for duplicates, so a's transitions, already listed, would stand
    // twice without this.
    shared.ClearData();
    // Once only, also when the two were merged before.
    b._transitions.CancelAll();
    b._transitions.Add(shared.onStateTransition.Add(b.OnTransition()));
    // Transitions are tested in this order; callbacks run in reverse: b's current, a's current,
    // b's main, a's main.
    a.PassStateToEngine(a.MainStateBase(), DataMode::Add, UpdateType::Both);
    b.PassStateToEngine(b.MainStateBase(), DataMode::Add, UpdateType::Both);
    a.PassStateToEngine(a.CurrentStateBase(), DataMode::Add, UpdateType::Both);
    b.PassStateToEngine(b.CurrentStateBase(), DataMode::Add, UpdateType::Both);
}

// Must come before the first state is passed in, since PassStateToEngine does nothing without an
// engine.
void StateMachineBase::AttachEngine(engine::Component& parent) {
    m_engine = &parent.Owner().Attach<StateMachineEngine>();
    _transitions.Add(m_engine->onStateTransition.Add(OnTransition()));
}

}  // namespace tarnwick::Runtime::StateMachines
