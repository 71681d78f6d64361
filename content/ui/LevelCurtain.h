#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/ui/ProgressBar.h"
#include "framework/values/ValueObjects.h"

namespace content {

// Hides a level switch: it covers the screen in one colour the moment a new level is asked for
// (and when the game starts), stays while the old level goes and the new one is built, and
// fades away once the new tower stands, numbered and skinned. So no frame shows a half-built
// tower, the old level's colours on the new one or an empty (black) screen. While it covers the
// screen it takes every press, and the level's progress reads 0, shown at once.
class LevelCurtain final : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static const engine::Color kColour;

    // Authored.
    engine::Ref<engine::Image> cover;
    engine::Ref<tarnwick::Runtime::BoolObject> levelGenerated;
    engine::Ref<tarnwick::Runtime::FloatObject> progress;
    engine::Ref<tarnwick::Runtime::UI::ProgressBar> progressBar;

    // Builds the curtain, closed, on a canvas of its own over every other.
    static LevelCurtain& Add(tarnwick::Runtime::BoolObject& levelGenerated,
                             tarnwick::Runtime::FloatObject& progress,
                             tarnwick::Runtime::UI::ProgressBar* progressBar);

    // A new level was asked for: cover now, and wait for the next level's load.
    void Close();
    // The scene manager has the new level in.
    void LevelLoaded();
    // Whether a start may be honoured: the tower stands and the curtain has begun to open.
    bool Ready() const { return _state == State::Opening || _state == State::Open; }
    float Opacity() const { return _opacity; }

    void OnFrame(float stepSeconds) override;

private:
    enum class State { WaitingForLoad, WaitingForTower, Opening, Open };
    void SetOpacity(float opacity);
    void ResetProgress();

    State _state = State::WaitingForLoad;
    float _opacity = 1.0f;
};

}  // namespace content
