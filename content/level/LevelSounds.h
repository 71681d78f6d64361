#pragma once
#include <cstdint>

#include "engine/audio/PcmData.h"
#include "framework/audio/AudioEvent.h"

namespace content {

enum class LevelSound { Bounce, Shatter, GatePositive, GateNegative, TruckStart };

// The level's sound effects as audio events, their clips made in code. Every level plays each
// effect at a few pitches a little apart, drawn from the level's seed, so that repeated pops
// and crashes do not drone yet a seed always sounds the same.
struct LevelSounds {
    static constexpr int kVariants = 3;
    // Pitches lie within this share of 1 either way, in steps of a hundredth.
    static constexpr float kPitchSpread = 0.07f;
    static constexpr int kSampleRate = 48000;

    tarnwick::Runtime::Audio::AudioEvent* bounce;
    tarnwick::Runtime::Audio::AudioEvent* shatter;
    tarnwick::Runtime::Audio::AudioEvent* gatePositive;
    tarnwick::Runtime::Audio::AudioEvent* gateNegative;
    tarnwick::Runtime::Audio::AudioEvent* truckStart;

    // Finds or makes the events in the current runtime's asset registry (without clips until
    // Tune).
    static LevelSounds Get();
    // Gives every event its clips for `seed`, and seeds the shared generator the events draw
    // their clip from, so that the sequence of pitches heard is the seed's too.
    static void Tune(const LevelSounds& sounds, std::int32_t seed);
    // The `variant`-th pitch of `sound` for `seed` (1 ± kPitchSpread, in hundredths).
    static float Pitch(LevelSound sound, std::int32_t seed, int variant);
    // The effect played `pitch` times as high (and as short) as written.
    static engine::PcmData Synthesize(LevelSound sound, float pitch);

    tarnwick::Runtime::Audio::AudioEvent& Event(LevelSound sound) const;
};

}  // namespace content
