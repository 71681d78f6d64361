/*
 * Raises one save signal from four triggers: a frame timer, loss of focus, pause and quit. The
 * settings are checked at each event, and only the timer touches the elapsed time, so the other
 * saves don't postpone the next timed one.
 */
#include "framework/saving/AutoSaver.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace tarnwick::Runtime::GameData::Saving {

void AutoSaver::Initialize(const AutosavingSettings& settings) {
    _settings = settings;
    engine::Runtime::Current().GetScenes().MakePersistent(Owner());
}

void AutoSaver::OnFrame(float stepSeconds) {
    if (!_settings.autosaveInterval.Enabled()) return;
    _timePassed += stepSeconds;
    if (_timePassed < _settings.autosaveInterval.Value()) return;
    // Reset before the signal, so handlers already see a restarted timer.
    _timePassed = 0.0f;
    onBeforeAutoSave.Invoke();
}

void AutoSaver::OnFocusChange(bool focused) {
    if (!focused && _settings.onApplicationLooseFocus) onBeforeAutoSave.Invoke();
}

void AutoSaver::OnPauseChange(bool paused) {
    if (paused && _settings.onApplicationPause) onBeforeAutoSave.Invoke();
}

void AutoSaver::OnQuit() {
    if (_settings.onApplicationQuit) onBeforeAutoSave.Invoke();
}

}  // namespace tarnwick::Runtime::GameData::Saving
