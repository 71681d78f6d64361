#include <cmath>
#include <numbers>
#include <string>

#include "content/demo/DemoParts.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"

namespace content {

namespace {

// A bell-like ping: a sine with its octave, dying away over 0.4 s.
engine::PcmData Chime(float hertz) {
    constexpr int kRate = 48000;
    constexpr int kFrames = kRate * 2 / 5;
    return engine::PcmData::Generate(1, kRate, kFrames, [hertz](int frame, int) {
        const double t = double(frame) / kRate;
        const double w = 2.0 * std::numbers::pi * hertz * t;
        const double envelope = std::exp(-8.0 * t) * std::min(1.0, t * 200.0);
        return static_cast<float>(0.4 * envelope * (std::sin(w) + 0.3 * std::sin(2.0 * w)));
    });
}

// Rings its source every 1.5 s at a rising pitch, with a light haptic per ring, so a run shows
// the mixer, haptics and analytics at work.
class Chimer final : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;

    void OnStart() override {
        engine::Analytics::Initialize();
        engine::Analytics::SetEnabledInfoLog(true);
        engine::Analytics::NewDesignEvent("demo_start");
        engine::Analytics::NewProgressionEvent(engine::ProgressionStatus::Start, "demo", "level_1");
        StartRoutine(Ring());
    }

private:
    engine::Routine Ring() {
        static constexpr float kPitches[] = {1.0f, 1.25f, 1.5f, 2.0f};
        for (int ring = 0;; ++ring) {
            if (source) {
                source->SetPitch(kPitches[ring % 4]);
                source->Play();
            }
            engine::Haptics::Play(engine::HapticKind::LightImpact);
            co_await engine::Seconds(1.5f);
        }
    }
};

}  // namespace

void AddDemoAudioAndFeedback(engine::Scene& /*scene*/) {
    auto& assets = engine::Runtime::Current().Assets();
    auto& mixer = assets.Create<engine::AudioMixer>("demo_mixer");
    auto& sfx = mixer.AddGroup("sfx");
    mixer.ExposeVolume("sfxVolume", sfx);
    mixer.SetFloat("sfxVolume", -3.0f);
    auto& chime = assets.Create<engine::AudioClip>("chime", Chime(660.0f));

    auto& speaker = engine::SceneObject::Create("speaker");
    auto& source = speaker.AddComponent<engine::AudioSource>();
    source.SetClip(&chime);
    source.SetOutputAudioMixerGroup(&sfx);
    speaker.AddComponent<Chimer>().source = engine::Ref<engine::AudioSource>(source);

    // The speaker breathes: up to 1.2 and back, forever, on a smooth authored curve.
    engine::Tweens::Scale(speaker, {1.2f, 1.2f, 1.2f}, 0.75f)
        .SetEase(engine::AnimationCurve::EaseInOut(0, 0, 1, 1))
        .SetLoopPingPong();
}

}  // namespace content
