#include <cmath>
#include <numbers>
#include <string>

#include "content/demo/DemoParts.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Curve.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/OpacityGroup.h"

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

// Rings its source every 1.5 s at a rising pitch, with a light haptic per ring and a hop and
// fade of its badge on screen, so a run shows the mixer, tweens, haptics and analytics at work.
class Chimer final : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::LayoutRect> badge;

    void OnStart() override {
        engine::Analytics::Initialize();
        engine::Analytics::SetInfoLogging(true);
        engine::Analytics::SendDesignEvent("demo_start");
        engine::Analytics::SendProgressionEvent(engine::ProgressionStatus::Start, "demo",
                                                "level_1");
        if (badge) _rest = badge->AnchorOffset();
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
            Hop();
            co_await engine::Seconds(1.5f);
        }
    }

    void Hop() {
        auto* group = badge ? badge->FindComponent<engine::OpacityGroup>() : nullptr;
        if (group == nullptr) return;
        engine::Tweens::Cancel(badge->Owner());
        badge->SetAnchorOffset(_rest);
        group->SetAlpha(1.0f);
        // Up and back down within the hop: the curve returns to 0 at its end.
        static const engine::Curve hop(
            {{0.0f, 0.0f, 0.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -4.0f, 0.0f}});
        engine::Tweens::Move(*badge, _rest + engine::Vector2(0.0f, 80.0f), 0.5f).SetEase(hop);
        engine::Tweens::Alpha(*group, 0.35f, 1.2f);
    }

    engine::Vector2 _rest{0.0f};
};

engine::SceneObject* FindRoot(engine::Scene& scene, const std::string& name) {
    for (engine::SceneObject* o : scene.RootObjects())
        if (o->Name() == name) return o;
    return nullptr;
}

// A "sound" badge near the bottom of the overlay the visuals demo made; null without one.
engine::LayoutRect* AddBadge(engine::Scene& scene) {
    engine::SceneObject* ui = FindRoot(scene, "ui");
    if (ui == nullptr || ui->FindComponent<engine::LayoutRect>() == nullptr) return nullptr;
    auto& object = engine::SceneObject::Create("sound badge", &ui->GetTransform());
    auto& rect = object.Attach<engine::LayoutRect>();
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetAnchorOffset({0.0f, 160.0f});
    rect.SetSizeOffset({360.0f, 120.0f});
    object.Attach<engine::Image>().SetColor({0.12f, 0.14f, 0.3f, 0.75f});
    object.Attach<engine::OpacityGroup>();
    auto& labelObject = engine::SceneObject::Create("text", &object.GetTransform());
    auto& labelRect = labelObject.Attach<engine::LayoutRect>();
    labelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    labelRect.SetSizeOffset({0.0f, 0.0f});
    auto& label = labelObject.Attach<engine::Label>();
    label.SetText("sound on");
    label.SetFontSize(60.0f);
    label.SetAlignment(engine::TextAlignment::MiddleCenter);
    return &rect;
}

}  // namespace

void AddDemoAudioAndFeedback(engine::Scene& scene) {
    auto& assets = engine::Runtime::Current().Assets();
    auto& mixer = assets.Create<engine::AudioMixer>("demo_mixer");
    auto& sfx = mixer.AddGroup("sfx");
    mixer.ExposeVolume("sfxVolume", sfx);
    mixer.SetFloat("sfxVolume", -3.0f);
    auto& chime = assets.Create<engine::AudioClip>("chime", Chime(660.0f));

    auto& speaker = engine::SceneObject::Create("speaker");
    auto& source = speaker.Attach<engine::AudioSource>();
    source.SetClip(&chime);
    source.SetOutputGroup(&sfx);
    auto& chimer = speaker.Attach<Chimer>();
    chimer.source = engine::Ref<engine::AudioSource>(source);

    if (engine::LayoutRect* badge = AddBadge(scene)) {
        chimer.badge = engine::Ref<engine::LayoutRect>(badge);
        return;
    }
    // No overlay to show the sound on: the speaker breathes instead, up to 1.2 and back.
    engine::Tweens::Scale(speaker, {1.2f, 1.2f, 1.2f}, 0.75f)
        .SetEase(engine::Curve::EaseInOut(0, 0, 1, 1))
        .SetLoopPingPong();
}

}  // namespace content
