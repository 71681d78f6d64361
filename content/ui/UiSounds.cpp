/*
 * Computes three short mono sounds sample by sample and keeps them as audio events in the current
 * runtime's asset registry. Get is the way in: it looks for events registered earlier and
 * otherwise runs the synthesizers and hands their samples to MakeEvent. Each synthesizer works
 * from the frame number alone, so the registry is the only shared state.
 */
#include "content/ui/UiSounds.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"

namespace content {

namespace {
constexpr double kClickSeconds = 0.06;
constexpr double kFailSeconds = 0.7;
constexpr double kNoteSeconds = 0.14;
constexpr double kPi = std::numbers::pi;
// C, E and G: a major chord, one note after another.
constexpr double kNotes[] = {523.25, 659.25, 783.99};

// Event and clip are created under the same name, and the clip is the event's only one.
tarnwick::Runtime::Audio::AudioEvent& MakeEvent(engine::AssetRegistry& assets,
                                                const std::string& name, engine::PcmData pcm) {
    auto& event = assets.Create<tarnwick::Runtime::Audio::AudioEvent>(name);
    auto& clip = assets.Create<engine::AudioClip>(name, std::move(pcm));
    const std::vector<engine::Ref<engine::AudioClip>> clips{engine::Ref<engine::AudioClip>(&clip)};
    event.SetClips(clips);
    return event;
}
}  // namespace

engine::PcmData UiSounds::SynthesizeFail() {
    const int frames = static_cast<int>(kFailSeconds * kSampleRate);
    return engine::PcmData::Generate(1, kSampleRate, frames, [](int frame, int) {
        const double t = double(frame) / kSampleRate;
        // From 330 Hz down an octave; the phase is the integral of the gliding frequency.
        const double phase = 2.0 * kPi * (330.0 * t - 165.0 * t * t / kFailSeconds);
        // The 10 ms rise avoids a click at the start, and the linear fade reaches zero at
        // kFailSeconds, so the end has no jump either. Halfway, at 0.35 s, the envelope is 0.5.
        const double envelope = std::min(1.0, t / 0.01) * (1.0 - t / kFailSeconds);
        const double tone = std::sin(phase) + 0.35 * std::sin(2.0 * phase);
        return static_cast<float>(0.3 * envelope * tone);
    });
}

engine::PcmData UiSounds::SynthesizeWin() {
    // Three note starts 0.14 s apart plus a tail make 0.67 s; the last note starts at 0.28 s and
    // has 0.39 s to ring.
    const int frames = static_cast<int>((kNoteSeconds * 3 + 0.25) * kSampleRate);
    return engine::PcmData::Generate(1, kSampleRate, frames, [](int frame, int) {
        const double t = double(frame) / kSampleRate;
        double sum = 0.0;
        for (int i = 0; i < 3; ++i) {
            const double local = t - kNoteSeconds * i;
            if (local < 0.0) continue;
            // The last note rings on.
            const double decay = i == 2 ? 0.18 : 0.07;
            const double envelope = std::min(1.0, local / 0.005) * std::exp(-local / decay);
            sum += envelope * std::sin(2.0 * kPi * kNotes[i] * local);
        }
        // Three notes at full level could add up to 3, so this factor bounds the result at 0.84.
        return static_cast<float>(0.28 * sum);
    });
}

engine::PcmData UiSounds::SynthesizeClick() {
    const int frames = static_cast<int>(kClickSeconds * kSampleRate);
    return engine::PcmData::Generate(1, kSampleRate, frames, [](int frame, int) {
        const double t = double(frame) / kSampleRate;
        // By the end, at 60 ms, the decay is down to exp(-5), under 1 percent, so the cut does not
        // stand out.
        const double envelope = std::min(1.0, t / 0.002) * std::exp(-t / 0.012);
        return static_cast<float>(0.4 * envelope * std::sin(2.0 * std::numbers::pi * 1400.0 * t));
    });
}

UiSounds UiSounds::Get() {
    auto& assets = engine::Runtime::Current().Assets();
    UiSounds s{};
    s.click = assets.Find<tarnwick::Runtime::Audio::AudioEvent>("ui/sound/click");
    // The click stands for the whole set, since the three events are made together below.
    if (s.click != nullptr) {
        s.fail = assets.Find<tarnwick::Runtime::Audio::AudioEvent>("ui/sound/fail");
        s.win = assets.Find<tarnwick::Runtime::Audio::AudioEvent>("ui/sound/win");
        return s;
    }
    s.click = &MakeEvent(assets, "ui/sound/click", SynthesizeClick());
    s.fail = &MakeEvent(assets, "ui/sound/fail", SynthesizeFail());
    s.win = &MakeEvent(assets, "ui/sound/win", SynthesizeWin());
    return s;
}

}  // namespace content
