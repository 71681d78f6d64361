#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace tarnwick::Extensions {

// Float to integer conversions that C++ leaves undefined outside the int range. They saturate:
// not-a-number gives 0, values beyond the range give the nearest bound. Within the range they are
// the ordinary truncation toward zero.
inline std::int32_t TruncateToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

inline std::int32_t FloorToInt32(double value) {
    return TruncateToInt32(std::floor(value));
}

}  // namespace tarnwick::Extensions
