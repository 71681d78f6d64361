#pragma once
#include <type_traits>
#include <utility>

namespace tarnwick::Extensions::Types {

// A value with an authored on/off flag. It never substitutes a fallback: users test Enabled and
// then take the value. A default Optional is off and holds T's default.
template <class T>
struct Optional {
    bool _enabled = false;
    T _value{};

    Optional() = default;
    // On, holding `value`; field defaults use this form, so they start on.
    explicit Optional(T value) : _enabled(true), _value(std::move(value)) {}

    bool Enabled() const { return _enabled; }
    // Whether or not it is on.
    const T& Value() const { return _value; }

    explicit operator bool() const { return _enabled; }
    explicit operator T() const requires(!std::is_same_v<T, bool>) { return _value; }
};

}  // namespace tarnwick::Extensions::Types
