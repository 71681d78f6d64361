#pragma once
#include <cstdint>

namespace game {

// Float-to-integer conversions that have a result for every float: values beyond the 32-bit range
// stop at its ends and not-a-number gives 0, where a bare cast would be undefined.
class FloatToInt {
public:
    // Toward zero.
    static std::int32_t Truncate(float value);
    // The largest integer not above `value`.
    static std::int32_t Floor(float value);
};

}  // namespace game
