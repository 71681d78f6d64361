#pragma once
#include <memory>

#include "engine/services/HapticKind.h"
#include "engine/services/HapticsBackend.h"

namespace engine {

// The haptic feedback service. One switch for the whole game: while it is off, requests are
// dropped before they reach the device. Main thread only.
class Haptics {
public:
    static void Play(HapticKind kind);
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Replaces the backend (tests install a recording one); null goes back to the default, which
    // is chosen at the next request: SDL rumble where a device has it, else a recording backend.
    static void SetBackend(std::shared_ptr<HapticsBackend> backend);
    static HapticsBackend& Backend();
};

}  // namespace engine
