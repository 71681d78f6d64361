#pragma once
#include "engine/audio/PcmData.h"
#include "framework/audio/AudioEvent.h"

namespace content {

// The interface's sounds as audio events, their clips made in code.
struct UiSounds {
    static constexpr int kSampleRate = 48000;

    // A short soft tick for every button press.
    tarnwick::Runtime::Audio::AudioEvent* click;

    // Finds or makes the events, with their clips, in the current runtime's asset registry.
    static UiSounds Get();
    static engine::PcmData SynthesizeClick();
};

}  // namespace content
