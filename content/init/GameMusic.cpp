/*
 * Computes the background music from sine waves and plays it as a loop. Synthesize renders one
 * pass of the chords, the registry keeps the resulting clip so that later calls reuse it, and Add
 * puts a source for it on a new object.
 */
#include "content/init/GameMusic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace content {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// I, vi, IV, V in C, three notes each (hertz).
constexpr std::array<std::array<double, 3>, GameMusic::kChords> kProgression{{
    {261.63, 329.63, 392.00},
    {220.00, 261.63, 329.63},
    {174.61, 220.00, 261.63},
    {196.00, 246.94, 293.66},
}};

engine::AudioClip& Clip() {
    auto& assets = engine::Runtime::Current().Assets();
    if (auto* found = assets.Find<engine::AudioClip>("game/music")) return *found;
    return assets.Create<engine::AudioClip>("game/music", GameMusic::Synthesize());
}

}  // namespace

engine::PcmData GameMusic::Synthesize() {
    // 2 s at 48000 Hz make 96000 frames a chord and 384000 in all. Frame 100000 is thus 4000
    // frames into the second chord, and the last frame, 383999, still gives index 3.
    constexpr int perChord = static_cast<int>(kChordSeconds * kSampleRate);
    return engine::PcmData::Generate(1, kSampleRate, perChord * kChords, [](int frame, int) {
        const auto& chord = kProgression[static_cast<std::size_t>(frame / perChord)];
        const double t = double(frame) / kSampleRate;
        // Each chord swells and fades within its own span: silence at every join.
        const double swell = std::sin(std::numbers::pi * (frame % perChord) / perChord);
        double s = 0.0;
        for (double hertz : chord) s += std::sin(kTau * hertz * t);
        // Three sines add up to at most 3, so the division keeps the sum within kPeak. Squaring
        // the swell flattens its slope at both ends, which softens the joins.
        return static_cast<float>(kPeak / 3.0 * swell * swell * s);
    });
}

engine::AudioSource& GameMusic::Add(engine::MixerGroup& group) {
    auto& source = engine::SceneObject::Create("music").Attach<engine::AudioSource>();
    source.SetClip(&Clip());
    source.SetLoop(true);
    source.SetOutputGroup(&group);
    source.Play();
    return source;
}

}  // namespace content
