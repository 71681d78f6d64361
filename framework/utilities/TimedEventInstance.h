#pragma once
#include "engine/core/Component.h"

namespace tarnwick::Runtime::Utilities {

// Hosts the frame routines of timers that nobody owns. Shared() is the one hidden runner; it lives
// in the persistent scene, so those timers keep counting across scene loads.
class TimedEventInstance final : public engine::Component {
public:
    // Makes the runner on first need, and again when the one before was destroyed (a new runtime
    // starts with none).
    static TimedEventInstance& Shared();
};

}  // namespace tarnwick::Runtime::Utilities
