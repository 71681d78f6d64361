#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/drivers/GatePlanner.h"
#include "app/drivers/PlayerStyle.h"
#include "app/drivers/TowerView.h"
#include "app/drivers/TowerWatch.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/services/Random.h"

namespace tower {

// Plays the game the way a person does: through the pointer alone. It taps the start screen,
// then drags the tower about so that the gate its plan chose turns under the falling body before
// each level, and keeps gates it did not choose away from the body while the body passes them.
// Once a level is over it presses the button of the panel that comes up, and starts afresh with
// the next level. It looks at the game at the end of every frame and scripts the pointer for the
// next one, so a run is the same for the same levels and seeds. Without the game's interface
// (the standalone level) a tap anywhere starts the level.
class AutoplayBot final : public engine::FrameSystem {
public:
    // Seconds the start screen shows, once the tower stands, before the tap.
    static constexpr float kTapAfter = 0.8f;
    // The most a finger moves in one frame, in screen widths.
    static constexpr float kMostDragPerFrame = 0.1f;
    // Seconds a panel shows before its button is pressed.
    static constexpr float kPressAfter = 0.6f;

    // Installs its own input source on `input` for as long as it lives. With `levels` > 0 it
    // leaves the panel of the last of that many levels up, as the run ends there. `style` says
    // whether it plays as the expert or as a casual player.
    AutoplayBot(engine::Runtime& runtime, engine::InputSystem& input, int levels = 0,
                const PlayerStyle& style = PlayerStyle::Expert());
    ~AutoplayBot() override;
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    void EndFrame(const engine::TimeState& time) override;

    bool Tapped() const { return _play.tapped; }
    // Panel buttons pressed so far.
    int Presses() const { return _presses; }
    const GatePlan& LastPlan() const { return _play.plan; }
    // Whether the level now played (or the last one) can be won at all, worked out when the
    // start platform has given its count; empty before that.
    const std::optional<PathProof>& Proof() const { return _play.proof; }
    engine::ScriptedInputSource& Source() { return _source; }

private:
    // What the bot knows of the level it plays; a new level starts it afresh.
    struct Play {
        GatePlan plan;
        double tapAt = -1.0;
        bool tapped = false;
        float lowestTop = 3.0e38f;
        float lastYaw = 0.0f;
        bool yawSeen = false;
        // Turning asked for, and turning seen, since the start.
        double asked = 0.0;
        double seen = 0.0;
        std::optional<PathProof> proof;
        // The count while the level waits for its start.
        std::int32_t countBefore = 0;
    };
    // A casual player's current choice: for which gate height, when it starts to move, whether
    // it moves at all, and how far off its aim is.
    struct Choice {
        float levelY = 3.0e38f;
        double moveFrom = 0.0;
        bool lapse = false;
        float aimOff = 0.0f;
    };

    void NoticeNewLevel(std::int64_t frame);
    // Presses the button of a panel that has shown for a while; true while one shows.
    bool HandlePanel(const engine::TimeState& time);
    void TapStart(std::int64_t frame);
    void Tap(std::int64_t frame, engine::Vector2 at);
    // The turn to make in the next frame: toward the plan's aim, never through directions where
    // the body would touch a gate it passes and did not choose.
    float Step(const TowerView& view, float pending) const;
    // The casual player's turn: toward its (misjudged) aim once it has reacted, heedless of the
    // gates it passes.
    float CasualStep(const TowerView& view, float pending, double now);
    float Uniform(float low, float high);
    float Normal(float spread);
    void Drag(std::int64_t frame, float turn);
    void LetGo(std::int64_t frame);
    float DegreesPerWidth() const;

    engine::Runtime& _runtime;
    engine::InputSystem& _input;
    engine::InputSource* _previousSource;
    engine::ScriptedInputSource _source;
    PlannerLimits _limits;
    PlayerStyle _style;
    engine::Random _random;
    Choice _choice;
    TowerWatch _watch;
    engine::Ref<engine::Scene> _level;
    Play _play;
    bool _held = false;
    float _pointerX = 0.5f;
    // The panel button in sight, and when the bot means to press it.
    std::string _panelButton;
    double _pressAt = -1.0;
    bool _pressed = false;
    int _presses = 0;
    int _levels = 0;
};

}  // namespace tower
