#include "engine/services/Ticks.h"

#include <chrono>

namespace engine {

std::int32_t TickCount() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now().time_since_epoch())
                  .count();
    // Wrap through unsigned arithmetic: the conversion is defined modulo 2^32.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms)));
}

}  // namespace engine
