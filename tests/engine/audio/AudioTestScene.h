/*
 * Gives audio tests a runtime whose sound is mixed into memory in step with game time, with
 * helpers that make clips and sources and read the result. Clips come from the runtime's assets,
 * and the sources all sit on one speaker object.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OfflineAudioBackend.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace audiotest {

// 48 kHz stereo mixed by game time: a frame of 1/60 s is exactly 800 mixed frames.
constexpr int kRate = 48000;
constexpr int kFramesPerStep = 800;

inline engine::PcmData Constant(float value, int frames, int channels = 1, int rate = kRate) {
    return engine::PcmData::Generate(channels, rate, frames, [value](int, int) { return value; });
}

class AudioTestScene : public ::testing::Test {
protected:
    AudioTestScene() { runtime.AddSystem(offline); }

    engine::AudioClip& MakeClip(engine::PcmData data) {
        return runtime.Assets().Create<engine::AudioClip>("clip", std::move(data));
    }
    // Each call attaches a further source to the same object, so a test can layer several.
    engine::AudioSource& MakeSource(engine::AudioClip& clip) {
        auto& source = object.Attach<engine::AudioSource>();
        source.SetClip(&clip);
        return source;
    }
    // The left channel of the last frame mixed.
    float LastLeft() const { return offline.LastBlock()[offline.LastBlock().size() - 2]; }

    engine::Runtime runtime;
    // Two channels, interleaved: the left sample of the last frame is therefore the last but one
    // of a block.
    engine::OfflineAudioBackend offline{{kRate, 2}};
    engine::SceneObject& object = engine::SceneObject::Create("speaker");
};

}  // namespace audiotest
