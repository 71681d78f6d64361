#pragma once
#include <memory>
#include <utility>

#include "framework/statemachine/StateBase.h"

namespace tarnwick::Runtime::StateMachines {

// A step operation of a state, as an engine keeps it. Two are equal when they name the same state
// object and the same operation, so that a state passed out removes exactly what it passed in.
// The operation is called through the state's overridable member, so a later Override of the
// state's callbacks takes effect without passing the state again. Holding the state keeps it
// alive while it is registered. A default-constructed callback is none.
class StepCallback {
public:
    using Operation = bool (StateBase::*)();

    StepCallback() = default;
    StepCallback(std::shared_ptr<StateBase> state, Operation operation)
        : _state(std::move(state)), _operation(operation) {}

    explicit operator bool() const { return _state != nullptr && _operation != nullptr; }
    bool operator()() const { return ((*_state).*_operation)(); }

    const StateBase* Target() const { return _state.get(); }

    friend bool operator==(const StepCallback& a, const StepCallback& b) {
        return a._state == b._state && a._operation == b._operation;
    }

private:
    std::shared_ptr<StateBase> _state;
    Operation _operation = nullptr;
};

}  // namespace tarnwick::Runtime::StateMachines
