/*
 * Makes the interface's click sound in code and keeps it among the run's assets. The first Get()
 * synthesizes the clip and stores the event by name; later calls find that event and skip the
 * synthesis.
 */
#include "content/ui/UiSounds.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"

namespace content {

namespace {
constexpr double kClickSeconds = 0.06;
}  // namespace

engine::PcmData UiSounds::SynthesizeClick() {
    const int frames = static_cast<int>(kClickSeconds * kSampleRate);
    return engine::PcmData::Generate(1, kSampleRate, frames, [](int frame, int) {
        const double t = double(frame) / kSampleRate;
        // A 2 ms rise avoids a hard start, and the decay is down to under 1% by 0.06 s, so the
        // clip ends without an audible cut.
        const double envelope = std::min(1.0, t / 0.002) * std::exp(-t / 0.012);
        return static_cast<float>(0.4 * envelope * std::sin(2.0 * std::numbers::pi * 1400.0 * t));
    });
}

UiSounds UiSounds::Get() {
    auto& assets = engine::Runtime::Current().Assets();
    UiSounds s{};
    s.click = assets.Find<tarnwick::Runtime::Audio::AudioEvent>("ui/sound/click");
    if (s.click != nullptr) return s;
    s.click = &assets.Create<tarnwick::Runtime::Audio::AudioEvent>("ui/sound/click");
    auto& clip = assets.Create<engine::AudioClip>("ui/sound/click", SynthesizeClick());
    const std::vector<engine::Ref<engine::AudioClip>> clips{engine::Ref<engine::AudioClip>(&clip)};
    s.click->SetClips(clips);
    return s;
}

}  // namespace content
