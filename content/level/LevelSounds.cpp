#include "content/level/LevelSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "engine/services/Random.h"
#include "framework/utilities/CollectionExt.h"

namespace content {

namespace {

using tarnwick::Runtime::Audio::AudioEvent;

constexpr double kTau = 2.0 * std::numbers::pi;

struct Recipe {
    const char* name;
    double seconds;
    // The sample at time t (seconds) of the sound at pitch 1; `noise` is a fixed white noise.
    double (*sample)(double t, double noise);
};

double Envelope(double t, double attack, double decay) {
    return std::min(1.0, t / attack) * std::exp(-t / decay);
}

// A rubbery pop: a sine that drops an octave in a few hundredths of a second.
double Pop(double t, double) {
    // The phase of a tone at 320 Hz plus 420 Hz decaying with a time constant of 25 ms.
    const double phase = kTau * (320.0 * t + 420.0 * 0.025 * (1.0 - std::exp(-t / 0.025)));
    return 0.55 * Envelope(t, 0.002, 0.045) * std::sin(phase);
}

// Breaking plates: bright noise over a short low knock.
double Crash(double t, double noise) {
    const double knock = std::sin(kTau * 110.0 * t) * Envelope(t, 0.002, 0.06);
    const double crackle =
        noise * Envelope(t, 0.001, 0.09) * (0.6 + 0.4 * std::sin(kTau * 37.0 * t));
    return 0.35 * knock + 0.3 * crackle;
}

// Two rising notes, a fifth apart.
double Chime(double t, double) {
    const double first = std::sin(kTau * 660.0 * t) * Envelope(t, 0.003, 0.08);
    const double second =
        t < 0.07 ? 0.0 : std::sin(kTau * 990.0 * t) * Envelope(t - 0.07, 0.003, 0.12);
    return 0.32 * (first + second);
}

// A falling buzz.
double Buzz(double t, double) {
    const double hertz = 300.0 - 160.0 * std::min(1.0, t / 0.25);
    const double phase = std::fmod(hertz * t, 1.0);
    const double square = phase < 0.5 ? 1.0 : -1.0;
    return 0.16 * square * Envelope(t, 0.004, 0.12);
}

// An engine turning over and catching: a low saw that speeds up, throbbing.
double Engine(double t, double noise) {
    const double rev = 38.0 + 30.0 * std::min(1.0, t / 0.8);
    const double phase = std::fmod(rev * t + 6.0 * t * t, 1.0);
    const double saw = 2.0 * phase - 1.0;
    const double throb = 0.7 + 0.3 * std::sin(kTau * 9.0 * t);
    const double fade = std::min(1.0, t / 0.05) * std::min(1.0, (1.3 - t) / 0.3);
    return 0.3 * fade * throb * (saw + 0.15 * noise);
}

const Recipe& RecipeOf(LevelSound sound) {
    static const std::array<Recipe, 5> recipes{{
        {"bounce", 0.2, Pop},
        {"shatter", 0.45, Crash},
        {"gate_positive", 0.45, Chime},
        {"gate_negative", 0.4, Buzz},
        {"truck_start", 1.3, Engine},
    }};
    return recipes[static_cast<std::size_t>(sound)];
}

AudioEvent* EventAsset(const char* name) {
    auto& assets = engine::Runtime::Current().Assets();
    const std::string key = std::string("level/sound/") + name;
    if (auto* found = assets.Find<AudioEvent>(key)) return found;
    return &assets.Create<AudioEvent>(key);
}

// Clips live as long as the run; each pitch is made once.
engine::Ref<engine::AudioClip> ClipAt(LevelSound sound, float pitch) {
    char key[64];
    std::snprintf(key, sizeof key, "level/sound/%s@%d", RecipeOf(sound).name,
                  static_cast<int>(std::lround(pitch * 100.0f)));
    auto& assets = engine::Runtime::Current().Assets();
    if (auto* found = assets.Find<engine::AudioClip>(key))
        return engine::Ref<engine::AudioClip>(found);
    return engine::Ref<engine::AudioClip>(
        &assets.Create<engine::AudioClip>(key, LevelSounds::Synthesize(sound, pitch)));
}

}  // namespace

LevelSounds LevelSounds::Get() {
    LevelSounds s{};
    s.bounce = EventAsset(RecipeOf(LevelSound::Bounce).name);
    s.shatter = EventAsset(RecipeOf(LevelSound::Shatter).name);
    s.gatePositive = EventAsset(RecipeOf(LevelSound::GatePositive).name);
    s.gateNegative = EventAsset(RecipeOf(LevelSound::GateNegative).name);
    s.truckStart = EventAsset(RecipeOf(LevelSound::TruckStart).name);
    return s;
}

AudioEvent& LevelSounds::Event(LevelSound sound) const {
    switch (sound) {
        case LevelSound::Bounce:
            return *bounce;
        case LevelSound::Shatter:
            return *shatter;
        case LevelSound::GatePositive:
            return *gatePositive;
        case LevelSound::GateNegative:
            return *gateNegative;
        case LevelSound::TruckStart:
            return *truckStart;
    }
    return *bounce;
}

float LevelSounds::Pitch(LevelSound sound, std::int32_t seed, int variant) {
    // Each effect draws from its own stream of the seed, so adding an effect changes no other.
    const std::uint32_t mixed = static_cast<std::uint32_t>(seed) * 2654435761u +
                                static_cast<std::uint32_t>(sound) * 40503u +
                                static_cast<std::uint32_t>(variant) * 97u;
    engine::Random random(static_cast<std::int32_t>(mixed));
    const int steps = static_cast<int>(std::lround(kPitchSpread * 100.0f));
    const int hundredths = random.Next(-steps, steps + 1);
    return 1.0f + static_cast<float>(hundredths) / 100.0f;
}

void LevelSounds::Tune(const LevelSounds& sounds, std::int32_t seed) {
    for (LevelSound sound : {LevelSound::Bounce, LevelSound::Shatter, LevelSound::GatePositive,
                             LevelSound::GateNegative, LevelSound::TruckStart}) {
        std::vector<engine::Ref<engine::AudioClip>> clips;
        for (int v = 0; v < kVariants; ++v) clips.push_back(ClipAt(sound, Pitch(sound, seed, v)));
        sounds.Event(sound).SetClips(clips);
    }
    tarnwick::Extensions::CollectionExt::SharedRandom() = engine::Random(seed);
}

engine::PcmData LevelSounds::Synthesize(LevelSound sound, float pitch) {
    const Recipe& recipe = RecipeOf(sound);
    const double rate = pitch > 0.0f ? pitch : 1.0f;
    const int frames = static_cast<int>(recipe.seconds / rate * kSampleRate);
    // The noise is the same for every pitch, so that variants differ in pitch alone.
    engine::Random noise(static_cast<std::int32_t>(sound) + 1);
    std::vector<float> white(static_cast<std::size_t>(frames));
    for (float& w : white) w = static_cast<float>(noise.NextDouble() * 2.0 - 1.0);
    return engine::PcmData::Generate(1, kSampleRate, frames, [&](int frame, int) {
        const double t = double(frame) / kSampleRate * rate;
        const double s = recipe.sample(t, white[static_cast<std::size_t>(frame)]);
        return static_cast<float>(std::clamp(s, -1.0, 1.0));
    });
}

}  // namespace content
