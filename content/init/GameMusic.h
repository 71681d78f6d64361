#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerGroup.h"
#include "engine/audio/PcmData.h"

namespace content {

// A soft bed of slow chords under the whole game, looping on the music group. It is kept well
// below the effects, so that every pop and crash stands out from it.
class GameMusic {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChords = 4;
    static constexpr double kChordSeconds = 2.0;
    // The loudest sample of the loop.
    static constexpr float kPeak = 0.012f;

    // One pass of the loop; it starts and ends in silence, so that it loops without a click.
    static engine::PcmData Synthesize();
    // A looping source on a new object "music" of the scene being built, routed to `group` and
    // playing once it is enabled.
    static engine::AudioSource& Add(engine::MixerGroup& group);
};

}  // namespace content
