/*
 * Builds modifiers and compares them field by field; Stat::RemoveModifier relies on this equality
 * to find the entry it erases.
 */
#include "framework/utilities/StatModifier.h"

#include <bit>

namespace tarnwick::Runtime::Characters {

StatModifier::StatModifier(float value, Type type, std::int32_t order, const void* source)
    : _value(value), _type(type), _order(order), _source(source) {}

bool operator==(const StatModifier& a, const StatModifier& b) {
    // By bits, 0.0 and -0.0 differ.
    return std::bit_cast<std::uint32_t>(a._value) == std::bit_cast<std::uint32_t>(b._value) &&
           a._type == b._type && a._order == b._order && a._source == b._source;
}

}  // namespace tarnwick::Runtime::Characters
