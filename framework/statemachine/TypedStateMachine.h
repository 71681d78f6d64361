#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/services/Log.h"
#include "framework/statemachine/EnumValue.h"
#include "framework/statemachine/StateBase.h"
#include "framework/statemachine/StateMachineBase.h"
#include "framework/utilities/TypeExt.h"

namespace tarnwick::Runtime::StateMachines {

// A machine over states of type T, keyed by their implicitType: one current state and an optional
// main state that runs beside it. The first state added becomes the current state.
//
// Start and end callbacks may switch the machine themselves: a switch made by the new state's
// start callback wins, and the outer switch then leaves the engine as the inner one set it.
template <class T>
requires std::is_base_of_v<StateBase, T>
class TypedStateMachine : public StateMachineBase {
public:
    using StatePtr = std::shared_ptr<T>;
    using StateList = std::vector<StatePtr>;
    using Initialization = std::function<void(T&)>;

    // The engine joins `parent`'s scene object. Each state of `states` in order is first given to
    // `onInitialization` (when there is one) and then added. Null states are refused with
    // std::invalid_argument.
    TypedStateMachine(engine::Component& parent, bool frameStepEnabled, bool physicsStepEnabled,
                      Initialization onInitialization, const StateList& states) {
        // Before anything is built, so that a refused list leaves no engine running states.
        if (std::find(states.begin(), states.end(), nullptr) != states.end())
            throw std::invalid_argument("a state machine cannot add a state that is none");
        AttachEngine(parent);
        SetFrameStepEnabled(frameStepEnabled);
        SetPhysicsStepEnabled(physicsStepEnabled);
        for (const StatePtr& state : states) {
            if (onInitialization && state) onInitialization(*state);
            AddState(state);
        }
    }
    // Both step switches on.
    TypedStateMachine(engine::Component& parent, Initialization onInitialization,
                      const StateList& states)
        : TypedStateMachine(parent, true, true, std::move(onInitialization), states) {}
    TypedStateMachine(engine::Component& parent, const StateList& states)
        : TypedStateMachine(parent, Initialization{}, states) {}

    ~TypedStateMachine() override {
        PassStateToEngine(_mainState, DataMode::Remove, UpdateType::Both);
        PassStateToEngine(_currentState, DataMode::Remove, UpdateType::Both);
    }

    const StatePtr& MainState() const { return _mainState; }
    const StatePtr& CurrentState() const { return _currentState; }

    void AddState(StatePtr newState) {
        if (!newState)
            throw std::invalid_argument("a state machine cannot add a state that is none");
        const EnumValue key = newState->implicitType();
        if (m_states.contains(key)) {
            engine::Log::Error("You're trying to add state " + key.Name() +
                               ", but it already exists");
            return;
        }
        m_states.emplace(key, newState);
        m_statesOrder.push_back(key);
        if (!_currentState) SwitchState(newState, false);
    }

    void AddStates(const StateList& states) {
        for (const StatePtr& state : states) AddState(state);
    }

    // Null, with an error line, for a key without a state.
    StatePtr GetState(const EnumValue& key) const {
        auto found = m_states.find(key);
        if (found != m_states.end()) return found->second;
        engine::Log::Error("Requested state " + key.Name() + " doesn't exist");
        return nullptr;
    }

    // The state of the index-th key in the order of adding; std::out_of_range outside it.
    StatePtr GetStateAtIndex(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= m_statesOrder.size())
            throw std::out_of_range("a state machine has no state at index " +
                                    std::to_string(index));
        return m_states.at(m_statesOrder[static_cast<std::size_t>(index)]);
    }

    // The state after the current one in the order of adding, wrapping from the last to the
    // first; the first without a current state (or when the current key is not in the order);
    // null for a machine without states.
    StatePtr GetNextState() const {
        if (m_statesOrder.empty()) return nullptr;
        std::size_t next = 0;
        if (_currentState) {
            auto at = std::find(m_statesOrder.begin(), m_statesOrder.end(),
                                _currentState->implicitType());
            if (at != m_statesOrder.end())
                next = (static_cast<std::size_t>(at - m_statesOrder.begin()) + 1) %
                       m_statesOrder.size();
        }
        return m_states.at(m_statesOrder[next]);
    }

    void SwitchToNextState() { SwitchState(GetNextState(), false); }

    void SwitchState(EnumValue key) override { SwitchState(GetState(key), false); }

    // False, with an error line, when `to` is none or not one of this machine's states; false
    // when it is already current and the switch is not forced.
    // `to` is taken by value: a caller may pass CurrentState() itself, which the switch changes.
    bool SwitchState(StatePtr to, bool forceSwitch = false) {
        if (!to || !HoldsState(to)) {
            engine::Log::Error("State" + TextOf(to.get()) +
                               " doesn't exist, and cannot be switched to");
            return false;
        }
        if (!forceSwitch && to == _currentState) return false;
        PassStateToEngine(_currentState, DataMode::Remove, UpdateType::Both);
        // Held: the end callback may switch again and let go of the old state.
        const StatePtr old = _currentState;
        if (enabled() && old) old->OnStateEnd();
        _currentState = to;
        if (enabled()) to->OnStateStart();
        if (_currentState == to) PassStateToEngine(to, DataMode::Add, UpdateType::Both);
        return true;
    }

    // The old main state's end and the new one's start run whether or not the machine is enabled.
    void SetMainState(StatePtr newMainState) {
        PassStateToEngine(_mainState, DataMode::Remove, UpdateType::Both);
        if (const StatePtr old = _mainState) old->OnStateEnd();
        _mainState = std::move(newMainState);
        if (const StatePtr now = _mainState) {
            now->OnStateStart();
            if (_mainState == now) PassStateToEngine(now, DataMode::Add, UpdateType::Both);
        }
    }

    // Replaces the main state without running its start or end.
    void OverrideMainState(StatePtr newMainState) {
        PassStateToEngine(_mainState, DataMode::Remove, UpdateType::Both);
        _mainState = std::move(newMainState);
        PassStateToEngine(_mainState, DataMode::Add, UpdateType::Both);
    }

    // Leaves the machine without a current state; returns the state that was current.
    StatePtr EndCurrentState() {
        PassStateToEngine(_currentState, DataMode::Remove, UpdateType::Both);
        StatePtr old = _currentState;
        if (enabled() && old) old->OnStateEnd();
        // A state its end callback switched to stays current.
        if (_currentState == old) _currentState = nullptr;
        return old;
    }

    void OverrideState(const EnumValue& key, StatePtr newState) {
        OverrideState(GetState(key), std::move(newState));
    }

    // Puts `newState` in the place of `oldState`, which must have the same key: as the current
    // state when `oldState` is current (the map keeps `oldState`), else in the map. No start or
    // end callback runs. A null `newState` is refused with std::invalid_argument.
    void OverrideState(StatePtr oldState, StatePtr newState) {
        if (!newState) throw std::invalid_argument("a state cannot be overridden with none");
        if (oldState && oldState->implicitType() != newState->implicitType()) {
            engine::Log::Error(TextOf(oldState.get()) + " and " + TextOf(newState.get()) +
                               " has different types");
            return;
        }
        if (oldState && oldState == _currentState) {
            PassStateToEngine(_currentState, DataMode::Remove, UpdateType::Both);
            _currentState = std::move(newState);
            PassStateToEngine(_currentState, DataMode::Add, UpdateType::Both);
            return;
        }
        if (!oldState || !HoldsState(oldState)) {
            engine::Log::Error(TextOf(oldState.get()) +
                               " doesn't exist, and cannot be overwritten");
            return;
        }
        m_states[oldState->implicitType()] = std::move(newState);
    }

    // Keys in the order their states were added.
    const std::vector<EnumValue>& StatesOrder() const { return m_statesOrder; }

protected:
    std::shared_ptr<StateBase> CurrentStateBase() const override { return _currentState; }
    std::shared_ptr<StateBase> MainStateBase() const override { return _mainState; }

private:
    bool HoldsState(const StatePtr& state) const {
        return std::any_of(m_states.begin(), m_states.end(),
                           [&](const auto& entry) { return entry.second == state; });
    }

    // A state's text form is its class's full name; none has none.
    static std::string TextOf(const StateBase* state) {
        return state != nullptr ? Extensions::TypeExt::ReadableNameOf(typeid(*state))
                                : std::string();
    }

    StatePtr _mainState;
    StatePtr _currentState;
    std::vector<EnumValue> m_statesOrder;
    std::unordered_map<EnumValue, StatePtr> m_states;
};

}  // namespace tarnwick::Runtime::StateMachines
