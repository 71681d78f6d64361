#pragma once
#include <type_traits>

#include "framework/statemachine/State.h"
#include "framework/statemachine/TypedStateMachine.h"

namespace tarnwick::Runtime::StateMachines {

// A machine over states keyed by the enumeration T.
template <class T>
requires std::is_enum_v<T>
class EnumStateMachine final : public TypedStateMachine<State<T>> {
public:
    using TypedStateMachine<State<T>>::TypedStateMachine;
};

}  // namespace tarnwick::Runtime::StateMachines
