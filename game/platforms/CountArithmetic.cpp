/*
 * Works out each result exactly in 64 bits, then clamps it to the 32-bit range.
 */
#include "game/platforms/CountArithmetic.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {
// Both limits are 64-bit because std::clamp needs one type for all its arguments.
constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
}  // namespace

std::int32_t CountArithmetic::Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp(value, kMin, kMax));
}

std::int32_t CountArithmetic::Add(std::int32_t a, std::int32_t b) {
    // Widening one operand widens the whole sum: 2147483647 + 1 gives 2147483648, which Saturate
    // brings back to 2147483647.
    return Saturate(std::int64_t{a} + b);
}

std::int32_t CountArithmetic::Subtract(std::int32_t a, std::int32_t b) {
    return Saturate(std::int64_t{a} - b);
}

std::int32_t CountArithmetic::Multiply(std::int32_t a, std::int32_t b) {
    // Both factors fit in 32 bits, so the exact product fits in 64.
    return Saturate(std::int64_t{a} * b);
}

std::int32_t CountArithmetic::Divide(std::int32_t a, std::int32_t b) {
    if (b == 0) return a;
    // In 32 bits, INT32_MIN / -1 would be undefined before any clamp could act.
    return Saturate(std::int64_t{a} / b);
}

}  // namespace game
