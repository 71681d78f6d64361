#pragma once
#include "framework/statemachine/State.h"
#include "framework/statemachine/TypedStateMachine.h"

namespace tarnwick::Runtime::StateMachines {

// A machine over untyped states, each keyed by a value of any enumeration.
class StateMachine final : public TypedStateMachine<State<>> {
public:
    using TypedStateMachine::TypedStateMachine;
};

}  // namespace tarnwick::Runtime::StateMachines
