#include "content/ui/LevelCurtain.h"

#include <algorithm>

#include "content/ui/UiParts.h"
#include "engine/core/BuildScope.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace content {

// The warm cream of the settings card, near the skies' pale colours, so that the switch reads as
// a soft flash of light rather than a dark blink.
const engine::Color LevelCurtain::kColour{0.98f, 0.93f, 0.86f, 1.0f};

namespace {
// Over the interface, the count and the popups.
constexpr int kDrawOrder = 100;
}  // namespace

LevelCurtain& LevelCurtain::Add(tarnwick::Runtime::BoolObject& levelGenerated,
                                tarnwick::Runtime::FloatObject& progress,
                                tarnwick::Runtime::UI::ProgressBar* progressBar) {
    const engine::BuildScope scope;
    engine::Transform& canvas = UiParts::Canvas("curtain", kDrawOrder);
    engine::Image& cover = UiParts::Box(canvas, "cover", {0.0f, 0.0f}, {1.0f, 1.0f});
    cover.SetColor(kColour);
    cover.SetTakesPointer(true);
    auto& curtain = canvas.Owner().Attach<LevelCurtain>();
    curtain.cover = cover;
    curtain.levelGenerated = levelGenerated;
    curtain.progress = progress;
    curtain.progressBar = engine::Ref<tarnwick::Runtime::UI::ProgressBar>(progressBar);
    return curtain;
}

void LevelCurtain::Close() {
    _state = State::WaitingForLoad;
    SetOpacity(1.0f);
    ResetProgress();
}

void LevelCurtain::LevelLoaded() {
    if (_state == State::WaitingForLoad) _state = State::WaitingForTower;
    ResetProgress();
}

void LevelCurtain::OnFrame(float /*stepSeconds*/) {
    switch (_state) {
        case State::WaitingForLoad:
        case State::Open:
            return;
        case State::WaitingForTower:
            // Seen at the start of a frame: the post-processing that numbers and skins the tower
            // ran in the same call that set the flag, so the picture of this frame has it all.
            if (levelGenerated && levelGenerated->Value()) {
                ResetProgress();
                _state = State::Opening;
            }
            return;
        case State::Opening:
            // Real time: a paused game still opens its curtain.
            SetOpacity(_opacity - engine::Time().realStepSeconds / kFadeSeconds);
            if (_opacity <= 0.0f) _state = State::Open;
            return;
    }
}

void LevelCurtain::SetOpacity(float opacity) {
    _opacity = std::clamp(opacity, 0.0f, 1.0f);
    engine::Image* image = cover.Get();
    if (image == nullptr) return;
    engine::Color colour = kColour;
    colour.a = _opacity;
    image->SetColor(colour);
    // Presses reach the game as soon as the tower may be started.
    image->SetTakesPointer(_opacity >= 1.0f);
    const bool shown = _opacity > 0.0f;
    if (image->Owner().ActiveSelf() != shown) image->Owner().SetActive(shown);
}

void LevelCurtain::ResetProgress() {
    if (progress) progress->SetValue(0.0f);
    if (auto* bar = progressBar.Get()) bar->UpdateValueNonInterpolate(0.0f);
}

}  // namespace content
