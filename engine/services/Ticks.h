#pragma once
#include <cstdint>

namespace engine {

// Milliseconds since the process's clock origin as a signed 32-bit count; it wraps after about
// 24.9 days to negative values, as a device uptime counter does.
std::int32_t TickCount();

}  // namespace engine
