#pragma once
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "framework/saving/AutosavingSettings.h"

namespace tarnwick::Runtime::GameData::Saving {

// Asks for a save on a timer of game time and when the application quits, loses focus or is
// paused, as its settings say. The save system makes one and binds its save-all to it.
class AutoSaver final : public engine::Component {
public:
    AutosavingSettings _settings;
    // Seconds of game time since the last timed save.
    float _timePassed = 0.0f;
    engine::Signal<AutoSaver> onBeforeAutoSave;

    // Keeps the settings and lets its scene object outlive scene changes.
    void Initialize(const AutosavingSettings& settings);

    // At most one timed save a frame; time past the interval is dropped.
    void OnFrame(float stepSeconds) override;
    // Only losing focus and pausing save; regaining focus and resuming do nothing.
    void OnFocusChange(bool focused) override;
    void OnPauseChange(bool paused) override;
    void OnQuit() override;
};

}  // namespace tarnwick::Runtime::GameData::Saving
