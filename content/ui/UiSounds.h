#pragma once
#include "engine/audio/PcmData.h"
#include "framework/audio/AudioEvent.h"

namespace content {

// The interface's sounds as audio events, their clips made in code.
struct UiSounds {
    static constexpr int kSampleRate = 48000;

    // A short soft tick for every button press.
    tarnwick::Runtime::Audio::AudioEvent* click;
    // A falling, fading groan when the crowd dies.
    tarnwick::Runtime::Audio::AudioEvent* fail;
    // A rising three-note fanfare when the level is won.
    tarnwick::Runtime::Audio::AudioEvent* win;

    // Finds or makes the events, with their clips, in the current runtime's asset registry.
    static UiSounds Get();
    static engine::PcmData SynthesizeClick();
    static engine::PcmData SynthesizeFail();
    static engine::PcmData SynthesizeWin();
};

}  // namespace content
