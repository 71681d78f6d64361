#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Errors.h"
#include "framework/utilities/EnumExt.h"

namespace tarnwick::Runtime::StateMachines {

// A value of any enumeration, kept with its type: the key of a state. Two values are equal only
// when both their types and their numbers are; values of different enumerations never collide.
// A default-constructed value is none.
class EnumValue {
public:
    EnumValue() = default;
    template <class T>
    requires std::is_enum_v<T> EnumValue(
        T value)  // NOLINT: any enumeration value is a key, as written
        : _type(&typeid(T)), _number(static_cast<std::int64_t>(value)), _name(&NameThunk<T>) {}

    bool IsNone() const { return _type == nullptr; }
    template <class T>
    bool Is() const {
        return _type != nullptr && *_type == typeid(T);
    }
    // The value as its own enumeration; any other type (or none) throws InvalidCastError.
    template <class T>
    requires std::is_enum_v<T> T As()
    const {
        if (!Is<T>())
            throw engine::InvalidCastError("the enumeration value is not of the requested type");
        return static_cast<T>(_number);
    }
    // The underlying number (64-bit unsigned values wrap into the signed range).
    std::int64_t Number() const { return _number; }
    // The value's name, or its number when it has none; empty for none.
    std::string Name() const { return _name != nullptr ? _name(_number) : std::string(); }

    friend bool operator==(const EnumValue& a, const EnumValue& b) {
        if (a._type == nullptr || b._type == nullptr) return a._type == b._type;
        return *a._type == *b._type && a._number == b._number;
    }

    std::size_t Hash() const {
        if (_type == nullptr) return 0;
        return std::type_index(*_type).hash_code() ^
               (std::hash<std::int64_t>{}(_number)*0x9E3779B97F4A7C15ull);
    }

private:
    template <class T>
    static std::string NameThunk(std::int64_t number) {
        return Extensions::EnumExt::NameOf(static_cast<T>(number));
    }

    const std::type_info* _type = nullptr;
    std::int64_t _number = 0;
    std::string (*_name)(std::int64_t) = nullptr;
};

}  // namespace tarnwick::Runtime::StateMachines

template <>
struct std::hash<tarnwick::Runtime::StateMachines::EnumValue> {
    std::size_t operator()(const tarnwick::Runtime::StateMachines::EnumValue& v) const {
        return v.Hash();
    }
};
