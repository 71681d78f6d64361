#pragma once
#include <cstdint>

namespace tarnwick::Runtime::StateMachines {

// In which step something runs or is tested.
enum class UpdateType : std::int32_t { FrameStep = 0, PhysicsStep = 1, Both = 2 };

}  // namespace tarnwick::Runtime::StateMachines
