#pragma once
#include <cstdint>

namespace tarnwick::Runtime::Characters {

// One change to a Stat, fixed at construction. `source` names whoever applied it, so that all of
// one source's modifiers can be taken off together; it is an identity only and is never read
// through.
class StatModifier {
public:
    // The numbers double as the default orders.
    enum class Type : std::int32_t { Flat = 100, PercentAdd = 200, PercentMult = 300 };

    StatModifier(float value, Type type, std::int32_t order, const void* source);
    StatModifier(float value, Type type) : StatModifier(value, type, DefaultOrder(type), nullptr) {}
    StatModifier(float value, Type type, std::int32_t order)
        : StatModifier(value, type, order, nullptr) {}
    StatModifier(float value, Type type, const void* source)
        : StatModifier(value, type, DefaultOrder(type), source) {}

    float value() const { return _value; }
    Type type() const { return _type; }
    std::int32_t order() const { return _order; }
    const void* source() const { return _source; }

    static std::int32_t DefaultOrder(Type type) { return static_cast<std::int32_t>(type); }

    // Two modifiers are the same when every field is; values compare bit for bit, so that a
    // modifier whose value is not a number can still be taken off.
    friend bool operator==(const StatModifier& a, const StatModifier& b);

private:
    float _value;
    Type _type;
    std::int32_t _order;
    const void* _source;
};

}  // namespace tarnwick::Runtime::Characters
