#pragma once
#include "framework/values/Optional.h"

namespace tarnwick::Runtime::GameData::Saving {

// When the autosaver asks for a save.
struct AutosavingSettings {
    // Seconds of game time between timed saves; off means no timed saves.
    tarnwick::Extensions::Types::Optional<float> autosaveInterval{120.0f};
    bool onApplicationQuit = true;
    bool onApplicationLooseFocus = false;
    bool onApplicationPause = false;
};

}  // namespace tarnwick::Runtime::GameData::Saving
