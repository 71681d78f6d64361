/*
 * Gathers the game's shared values and events into one struct, looking them up by name in the
 * current runtime's registry and creating those that are not there. Repeated calls therefore hand
 * out the same objects, and a runtime must exist before the first. Values shared with the level
 * are taken from its own set instead of being looked up again here.
 */
#include "content/shared/GameAssets.h"

#include <string>

#include "engine/core/Runtime.h"

namespace content {

namespace {

template <class T>
T* Find(const std::string& name, bool& made) {
    auto& assets = engine::Runtime::Current().Assets();
    made = false;
    if (T* found = assets.Find<T>(name)) return found;
    made = true;
    return &assets.Create<T>(name);
}

tarnwick::Runtime::BoolObject* Switch(const std::string& name) {
    bool made = false;
    auto* value = Find<tarnwick::Runtime::BoolObject>(name, made);
    // Only a newly made switch is turned on; one already registered keeps its value, so a player's
    // off setting survives another call.
    if (made) value->_value = true;
    return value;
}

tarnwick::Runtime::EventObject<>* Event(const std::string& name) {
    bool made = false;
    return Find<tarnwick::Runtime::EventObject<>>(name, made);
}

}  // namespace

GameAssets GameAssets::Get() {
    GameAssets a{};
    a.level = LevelValues::Get();
    bool made = false;
    a.currentLevelId = Find<tarnwick::Runtime::IntObject>("current_level_id", made);
    a.levelsCompleted = a.level.levelsCompleted;
    a.hapticsOn = Switch("haptics_on");
    a.soundOn = Switch("sound_on");
    a.musicOn = Switch("music_on");
    a.effectsOn = Switch("effects_on");
    a.interfaceSoundsOn = Switch("interface_sounds_on");
    a.turnSpeed = a.level.turnSpeed;
    // Not made through Switch, which would start it as true and so count the lesson as already
    // learned.
    a.dragTaught = Find<tarnwick::Runtime::BoolObject>("drag_taught", made);
    a.paused = a.level.paused;
    a.failHint = a.level.failHint;
    a.afterLevelLoad = Event("after_level_load");
    a.beforeLevelCompleted = Event("before_level_completed");
    a.afterLevelCompleted = Event("after_level_completed");
    a.beforeLevelReload = Event("before_level_reload");
    a.nextLevelRequest = Event("next_level_request");
    a.retryRequest = Event("retry_request");
    a.audioSettingsChanged = Event("audio_settings_changed");
    return a;
}

}  // namespace content
