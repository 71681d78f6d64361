#pragma once
#include <cstdint>

#include "app/tower/GatePlanner.h"
#include "app/tower/TowerView.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"

namespace tower {

// Plays a level the way a person does: through the pointer alone. It taps to start, then drags
// the tower about so that the gate its plan chose turns under the falling body before each
// level, and keeps gates it did not choose away from the body while the body passes them. It
// looks at the level at the end of every frame and scripts the pointer for the next one, so a
// run is the same for the same level and seed.
class AutoplayBot final : public engine::FrameSystem {
public:
    // Seconds the start screen shows, once the tower stands, before the tap.
    static constexpr float kTapAfter = 0.8f;
    // The most a finger moves in one frame, in screen widths.
    static constexpr float kMostDragPerFrame = 0.1f;

    // Installs its own input source on `input` for as long as it lives.
    AutoplayBot(engine::Runtime& runtime, engine::InputSystem& input);
    ~AutoplayBot() override;
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    void EndFrame(const engine::TimeState& time) override;

    bool Tapped() const { return _tapped; }
    const GatePlan& LastPlan() const { return _plan; }
    engine::ScriptedInputSource& Source() { return _source; }

private:
    void Tap(std::int64_t frame);
    // The turn to make in the next frame: toward the plan's aim, never through directions where
    // the body would touch a gate it passes and did not choose.
    float Step(const TowerView& view, float pending) const;
    void Drag(std::int64_t frame, float turn);
    void LetGo(std::int64_t frame);
    float DegreesPerWidth() const;

    engine::Runtime& _runtime;
    engine::InputSystem& _input;
    engine::InputSource* _previousSource;
    engine::ScriptedInputSource _source;
    PlannerLimits _limits;
    GatePlan _plan;
    double _tapAt = -1.0;
    bool _tapped = false;
    bool _held = false;
    float _pointerX = 0.5f;
    float _lowestTop = 3.0e38f;
    float _lastYaw = 0.0f;
    bool _yawSeen = false;
    // Turning asked for, and turning seen, since the start.
    double _asked = 0.0;
    double _seen = 0.0;
};

}  // namespace tower
