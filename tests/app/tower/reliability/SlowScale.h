#pragma once
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace tower::testing {

// The slow suites run a short slice by default (what CI runs) and their full counts when
// TOWER_SLOW_SCALE=full; any other value is a mistake worth stopping for.
inline int SlowCount(int ciCount, int fullCount) {
    const char* scale = std::getenv("TOWER_SLOW_SCALE");
    const std::string value = scale == nullptr ? "" : scale;
    if (value.empty() || value == "ci") return ciCount;
    if (value == "full") return fullCount;
    throw std::invalid_argument("TOWER_SLOW_SCALE must be 'ci' or 'full', not '" + value + "'");
}

}  // namespace tower::testing
