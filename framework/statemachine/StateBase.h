#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/statemachine/EnumValue.h"
#include "framework/statemachine/Transition.h"

namespace tarnwick::Runtime::StateMachines {

// A state a machine can be in: up to four callbacks (start, frame step, physics step, end) and
// the transitions out of it. States are shared by pointer between their machine and its engine.
class StateBase {
public:
    using Callback = std::function<bool()>;
    using GizmosCallback = std::function<void()>;
    using TransitionList = std::vector<std::shared_ptr<Transition>>;

    virtual ~StateBase() = default;
    StateBase(const StateBase&) = delete;
    StateBase& operator=(const StateBase&) = delete;

    // The state's key, whatever its enumeration.
    virtual EnumValue implicitType() const = 0;
    // Each runs its callback and returns its answer; false without one.
    virtual bool OnStateStart();
    virtual bool OnFrameStep();
    virtual bool OnPhysicsStep();
    virtual bool OnStateEnd();
    virtual void OnGizmosDraw();

    const Callback& onStateStart() const { return _onStateStart; }
    const Callback& onFrameStep() const { return _onFrameStep; }
    const Callback& onPhysicsStep() const { return _onPhysicsStep; }
    const Callback& onStateEnd() const { return _onStateEnd; }
    // Null for a state that was built without a transition list.
    const TransitionList* transitions() const { return _transitions ? &*_transitions : nullptr; }

    // Every callback given replaces its counterpart; an empty one keeps the current callback.
    void Override(Callback onStateStart, Callback onFrameStep, Callback onPhysicsStep,
                  Callback onStateEnd);
    void AddGizmos(GizmosCallback onGizmosDraw) { _onGizmosDraw = std::move(onGizmosDraw); }

protected:
    StateBase() = default;
    // Null entries of `transitions` are refused with std::invalid_argument: an engine could not
    // test them.
    StateBase(Callback onStateStart, Callback onFrameStep, Callback onPhysicsStep,
              Callback onStateEnd, TransitionList transitions);

    void SetOnStateStart(Callback callback) { _onStateStart = std::move(callback); }
    void SetOnFrameStep(Callback callback) { _onFrameStep = std::move(callback); }
    void SetOnPhysicsStep(Callback callback) { _onPhysicsStep = std::move(callback); }
    void SetOnStateEnd(Callback callback) { _onStateEnd = std::move(callback); }

private:
    static bool Run(const Callback& callback) { return callback ? callback() : false; }

    Callback _onStateStart;
    Callback _onFrameStep;
    Callback _onPhysicsStep;
    Callback _onStateEnd;
    GizmosCallback _onGizmosDraw;
    std::optional<TransitionList> _transitions;
};

}  // namespace tarnwick::Runtime::StateMachines
