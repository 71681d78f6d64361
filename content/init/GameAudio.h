#pragma once
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MixerGroup.h"
#include "framework/audio/AudioManager.h"

namespace content {

// The game's mix: groups for music, effects and the ui under the master group, each with
// an exposed volume that an on/off switch of GameAssets sets to silent or full, and the audio
// manager that plays every sound of the game through them.
struct GameAudio {
    static constexpr float kOff = engine::MixerGroup::kMinDecibels;
    static constexpr float kOn = 0.0f;

    engine::AudioMixer* mixer;
    engine::MixerGroup* music;
    engine::MixerGroup* effects;
    engine::MixerGroup* ui;
    tarnwick::Runtime::Audio::AudioManager* manager;

    // Finds or makes them in the current runtime's asset registry. Making them also routes the
    // level's effects to the effects group and the ui's sounds to the ui group.
    static GameAudio Get();
};

}  // namespace content
