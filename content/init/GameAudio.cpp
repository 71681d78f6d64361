/*
 * Finds or builds the game's mixer, its groups and the audio manager in the current runtime's
 * asset registry. The manager decides which: if it is there, Get looks up the rest by name; if
 * not, Make creates everything, ties the on/off switches to the exposed volumes and routes the
 * sound events. Both use the same names for mixer and groups, so a rename has to be made in both.
 */
#include "content/init/GameAudio.h"

#include <string>

#include "content/level/LevelSounds.h"
#include "content/shared/GameAssets.h"
#include "content/ui/UiSounds.h"
#include "engine/core/Runtime.h"

namespace content {

namespace {

using tarnwick::Runtime::Audio::AudioManager;

// Changes the event itself, not a copy, so the group holds for everyone who uses that event.
void Route(tarnwick::Runtime::Audio::AudioEvent& event, engine::MixerGroup& group) {
    event._invokeData._mixerGroup = engine::Ref<engine::MixerGroup>(&group);
}

AudioManager::Settings Switch(tarnwick::Runtime::BoolObject& on, const std::string& parameter) {
    AudioManager::Settings settings;
    settings.channelEnabled = tarnwick::Runtime::VariableRef<bool>::Of(on);
    settings.parameter = parameter;
    // The value for off comes first and the one for on second; 0 decibels leaves the level
    // unchanged.
    settings.range = {GameAudio::kOff, GameAudio::kOn};
    return settings;
}

GameAudio Make(engine::AssetRegistry& assets) {
    GameAudio audio{};
    audio.mixer = &assets.Create<engine::AudioMixer>("game/mixer");
    audio.music = &audio.mixer->AddGroup("music");
    audio.effects = &audio.mixer->AddGroup("effects");
    audio.ui = &audio.mixer->AddGroup("interface");
    // These names tie the volumes to the switches below, which must spell them the same way.
    audio.mixer->ExposeVolume("master_volume", audio.mixer->Master());
    audio.mixer->ExposeVolume("music_volume", *audio.music);
    audio.mixer->ExposeVolume("effects_volume", *audio.effects);
    audio.mixer->ExposeVolume("interface_volume", *audio.ui);

    const GameAssets game = GameAssets::Get();
    auto& manager = assets.Create<AudioManager>("game/audio_manager");
    manager._mixer = engine::Ref<engine::AudioMixer>(audio.mixer);
    for (engine::MixerGroup* group : {audio.music, audio.effects, audio.ui})
        manager._groups.emplace_back(group);
    // The init scene invokes this event when a sound switch changes, which tells the manager to
    // apply the settings again.
    manager._refreshSettings =
        engine::Ref<tarnwick::Runtime::EventObject<>>(game.audioSettingsChanged);
    manager._settings = {Switch(*game.soundOn, "master_volume"),
                         Switch(*game.musicOn, "music_volume"),
                         Switch(*game.effectsOn, "effects_volume"),
                         Switch(*game.interfaceSoundsOn, "interface_volume")};

    const LevelSounds level = LevelSounds::Get();
    // A new level sound has to be added to this list, or it gets neither the effects group nor a
    // place among the manager's events.
    for (LevelSound sound : {LevelSound::Bounce, LevelSound::Shatter, LevelSound::GatePositive,
                             LevelSound::GateNegative, LevelSound::TruckStart}) {
        Route(level.Event(sound), *audio.effects);
        manager._events.emplace_back(&level.Event(sound));
    }
    const UiSounds ui = UiSounds::Get();
    Route(*ui.click, *audio.ui);
    manager._events.emplace_back(ui.click);
    // The crowd's death and the win are the level's sounds, whatever screen plays them.
    for (auto* event : {ui.fail, ui.win}) {
        Route(*event, *audio.effects);
        manager._events.emplace_back(event);
    }
    audio.manager = &manager;
    return audio;
}

}  // namespace

GameAudio GameAudio::Get() {
    auto& assets = engine::Runtime::Current().Assets();
    auto* manager = assets.Find<AudioManager>("game/audio_manager");
    // Make creates the manager after the mixer and its groups, so finding it means that they exist
    // too.
    if (manager == nullptr) return Make(assets);
    GameAudio audio{};
    audio.mixer = assets.Find<engine::AudioMixer>("game/mixer");
    audio.music = audio.mixer->FindGroup("music");
    audio.effects = audio.mixer->FindGroup("effects");
    audio.ui = audio.mixer->FindGroup("interface");
    audio.manager = manager;
    return audio;
}

}  // namespace content
