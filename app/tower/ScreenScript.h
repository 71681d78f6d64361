#pragma once
#include <vector>

#include "app/tower/HostOptions.h"
#include "engine/input/ScriptedInputSource.h"

namespace tower {

// What the host's options ask of the screen itself: a simulated notch, and taps scripted on
// given frames, so that a headless run can open the game's screens deterministically.
class ScreenScript {
public:
    // Sets the screen's safe area from the options' insets, or the whole screen without them.
    static void ApplySafeArea(const HostOptions& options);
    // Each tap presses on its frame and releases a frame later at the same place.
    static void ScheduleTaps(const std::vector<ScriptedTap>& taps,
                             engine::ScriptedInputSource& source);
};

}  // namespace tower
