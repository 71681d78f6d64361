#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/SubscriptionScope.h"
#include "framework/statemachine/EnumValue.h"
#include "framework/statemachine/StateBase.h"
#include "framework/statemachine/StateMachineEngine.h"
#include "framework/statemachine/UpdateType.h"

namespace engine {
class Component;
}

namespace tarnwick::Runtime::StateMachines {

// The switches of a state machine and the protocol by which it hands the callbacks and
// transitions of its active states (the current and the main state) to its engine component.
//
// The machine's engine lives on a scene object and may go first (its scene is unloaded): the
// machine then keeps its switches and states but has nothing to run them. A machine is bound to
// its engine by address, so it cannot be copied or moved; when it goes, it takes its states out
// of the engine and unbinds itself.
class StateMachineBase {
public:
    enum class DataMode : std::int32_t { Add = 0, Remove = 1 };

    virtual ~StateMachineBase();
    StateMachineBase(const StateMachineBase&) = delete;
    StateMachineBase& operator=(const StateMachineBase&) = delete;

    // Start and end callbacks run only while the machine is enabled; the engine component is
    // enabled with it (a disabled component gets no steps).
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Whether the active states' frame-step (physics-step) callbacks are handed to the engine.
    bool frameStepEnabled() const { return _frameStepEnabled; }
    void SetFrameStepEnabled(bool enabled);
    bool physicsStepEnabled() const { return _physicsStepEnabled; }
    void SetPhysicsStepEnabled(bool enabled);

    // A switch of `type` turned off passes the main and then the current state out for that
    // step, which also takes out all of their transitions; turned on, it takes their
    // transitions out and passes both in again, so that a transition never stands twice.
    void ApplySettings(bool oldValue, bool newValue, UpdateType type);
    // Hands all of the state's transitions in or out, and its step callbacks for `updateType`:
    // in only while that step's switch is on, out whatever the switch.
    void PassStateToEngine(const std::shared_ptr<StateBase>& state, DataMode mode,
                           UpdateType updateType);

    // b gives up its engine (destroyed) and shares a's: the engine is emptied, b is bound to it
    // beside a, and then the main and current states of both are passed in (a's main, b's main,
    // a's current, b's current). Merging a machine with itself does nothing.
    static void Merge(StateMachineBase& a, StateMachineBase& b);

    // Switches to the state of `key`; bound to the engine's transitions.
    virtual void SwitchState(EnumValue key) = 0;

    // Null once the engine component was destroyed.
    StateMachineEngine* Engine() const { return m_engine.Get(); }

protected:
    StateMachineBase() = default;

    virtual std::shared_ptr<StateBase> CurrentStateBase() const = 0;
    virtual std::shared_ptr<StateBase> MainStateBase() const = 0;

    // Adds the engine component to `parent`'s scene object and binds SwitchState to it.
    void AttachEngine(engine::Component& parent);

    engine::Ref<StateMachineEngine> m_engine;

private:
    using TransitionCallback = engine::Delegate<void(EnumValue)>;
    TransitionCallback OnTransition() {
        return TransitionCallback::Of<&StateMachineBase::SwitchState>(this);
    }
    void PassActiveStates(DataMode mode, UpdateType type);

    bool _enabled = true;
    bool _frameStepEnabled = true;
    bool _physicsStepEnabled = false;
    // The binding of SwitchState to the engine's transitions, wherever the engine is.
    engine::SubscriptionScope _transitions;
};

}  // namespace tarnwick::Runtime::StateMachines
