#pragma once
#include <functional>

#include "framework/statemachine/EnumValue.h"
#include "framework/statemachine/UpdateType.h"

namespace tarnwick::Runtime::StateMachines {

// A way out of a state: when the condition holds in the step it is tested in, the machine
// switches to the state keyed `transitionTo`. Engines tell transitions apart by identity, so
// states share them through pointers and one object may stand in several states.
class Transition {
public:
    using ConditionCallback = std::function<bool()>;

    Transition(UpdateType conditionValidationMode, EnumValue transitionTo,
               ConditionCallback condition);
    virtual ~Transition() = default;
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    // False when there is no condition.
    virtual bool Condition();

    const UpdateType conditionValidationMode;
    const EnumValue transitionTo;

private:
    ConditionCallback _condition;
};

}  // namespace tarnwick::Runtime::StateMachines
