#pragma once
#include <cstdint>

namespace game {

// The arithmetic that elements apply to the player's count. A count is a 32-bit signed integer;
// results that leave that range stop at its ends instead of wrapping, so that a huge crowd that
// doubles again stays huge rather than turning negative and failing the level. Every input has a
// result: there is no overflow and no trap.
class CountArithmetic {
public:
    static std::int32_t Add(std::int32_t a, std::int32_t b);
    static std::int32_t Subtract(std::int32_t a, std::int32_t b);
    static std::int32_t Multiply(std::int32_t a, std::int32_t b);
    // Truncates toward zero. A zero divisor leaves `a` unchanged (a gate that divides by nothing
    // does nothing); the one quotient above the range, INT32_MIN / -1, stops at INT32_MAX.
    static std::int32_t Divide(std::int32_t a, std::int32_t b);

private:
    static std::int32_t Saturate(std::int64_t value);
};

}  // namespace game
