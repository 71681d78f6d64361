#include "game/level/FloatToInt.h"

#include <cmath>
#include <limits>

namespace game {

namespace {
// 2^31 is exactly representable; every float below it and at or above -2^31 fits in an int32.
constexpr float kTwoTo31 = 2147483648.0f;

std::int32_t FromWhole(float whole) {
    if (std::isnan(whole)) return 0;
    if (whole >= kTwoTo31) return std::numeric_limits<std::int32_t>::max();
    if (whole < -kTwoTo31) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(whole);
}
}  // namespace

std::int32_t FloatToInt::Truncate(float value) {
    return FromWhole(std::trunc(value));
}

std::int32_t FloatToInt::Floor(float value) {
    return FromWhole(std::floor(value));
}

}  // namespace game
