/*
 * Joins a target key to a condition that is evaluated afresh on each call.
 */
#include "framework/statemachine/Transition.h"

#include <utility>

namespace tarnwick::Runtime::StateMachines {

Transition::Transition(UpdateType conditionValidationMode, EnumValue transitionTo,
                       ConditionCallback condition)
    : conditionValidationMode(conditionValidationMode),
      transitionTo(transitionTo),
      _condition(std::move(condition)) {}

bool Transition::Condition() {
    // Calling an empty std::function would throw, so it is tested first.
    return _condition ? _condition() : false;
}

}  // namespace tarnwick::Runtime::StateMachines
