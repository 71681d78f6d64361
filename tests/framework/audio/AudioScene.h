#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OfflineAudioBackend.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/audio/AudioEvent.h"

namespace audioscene {

using tarnwick::Runtime::Audio::AudioEvent;

// A frame of 1/60 s mixes exactly this many frames at 48 kHz.
constexpr int kFramesPerStep = 800;

// A runtime whose sound is mixed by game time at the end of every frame, so a clip of n steps'
// length stops playing in the n-th frame after it started.
class AudioScene : public testing::Test {
protected:
    AudioScene() { runtime.AddSystem(offline); }

    engine::AudioClip& MakeClip(const std::string& name, int steps) {
        return runtime.Assets().Create<engine::AudioClip>(
            name, engine::PcmData::Generate(1, 48000, steps * kFramesPerStep,
                                            [](int, int) { return 0.25f; }));
    }
    AudioEvent& MakeEvent(const std::string& name, std::vector<engine::AudioClip*> clips) {
        auto& event = runtime.Assets().Create<AudioEvent>(name);
        for (engine::AudioClip* clip : clips) event._invokeData._clips.emplace_back(clip);
        return event;
    }
    engine::AudioSource& MakeSource() {
        return engine::SceneObject::Create("speaker").Attach<engine::AudioSource>();
    }

    engine::Runtime runtime;
    engine::OfflineAudioBackend offline{{48000, 2}};
};

}  // namespace audioscene
