#include "framework/utilities/IntegerExt.h"

#include <cmath>

#include "framework/utilities/Conversions.h"

namespace tarnwick::Extensions {

std::int32_t IntegerExt::MapAsIndex(std::int32_t i, std::int32_t step, std::int32_t length) {
    const float steps = static_cast<float>(i) / static_cast<float>(step);
    // fmod keeps the sign of its first operand; not-a-number (zero step or length) becomes 0.
    return FloorToInt32(std::fmod(steps, static_cast<float>(length)));
}

}  // namespace tarnwick::Extensions
