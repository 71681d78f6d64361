#pragma once
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "framework/statemachine/EnumValue.h"
#include "framework/statemachine/StateBase.h"

namespace tarnwick::Runtime::StateMachines {

// A state keyed by a value of the enumeration T. State<> (T = EnumValue) is the untyped state,
// keyed by a value of any enumeration; it has no default key, and a none key is refused with
// std::invalid_argument.
template <class T = EnumValue>
requires(std::is_enum_v<T> || std::is_same_v<T, EnumValue>) class State : public StateBase {
public:
    State() requires(std::is_enum_v<T>) = default;
    explicit State(T type) : _type(type) { CheckKey(); }
    State(T type, Callback onStateStart, Callback onFrameStep, Callback onPhysicsStep,
          Callback onStateEnd, TransitionList transitions)
        : StateBase(std::move(onStateStart), std::move(onFrameStep), std::move(onPhysicsStep),
                    std::move(onStateEnd), std::move(transitions)),
          _type(type) {
        CheckKey();
    }

    T explicitType() const { return _type; }
    EnumValue implicitType() const override { return EnumValue(_type); }

private:
    void CheckKey() const {
        if constexpr (std::is_same_v<T, EnumValue>)
            if (_type.IsNone()) throw std::invalid_argument("a state needs a key");
    }

    T _type{};
};

}  // namespace tarnwick::Runtime::StateMachines
