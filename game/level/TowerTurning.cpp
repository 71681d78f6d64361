/*
 * Funnels play starting or ending, a pause and a new turn speed into Apply, which works out the
 * rotator's state afresh from all of them.
 */
#include "game/level/TowerTurning.h"

#include <algorithm>

#include "engine/core/Delegate.h"

namespace game {

float TowerTurning::SensitivityOf(std::int32_t speed) {
    const auto last = static_cast<std::int32_t>(kSensitivities.size()) - 1;
    // A speed of 7 is clamped to index 2 and gives 2.5; -1 gives 1.2.
    return kSensitivities[static_cast<std::size_t>(std::clamp(speed, 0, last))];
}

void TowerTurning::Begin() {
    _playing = true;
    Apply();
}

void TowerTurning::End() {
    _playing = false;
    Apply();
}

void TowerTurning::OnActivate() {
    if (paused)
        _bindings.Bind(paused,
                       engine::Delegate<void(bool)>::Of<&TowerTurning::PausedChanged>(this));
    if (turnSpeed)
        _bindings.Bind(turnSpeed,
                       engine::Delegate<void(std::int32_t)>::Of<&TowerTurning::SpeedChanged>(this));
    // The values may have changed while nothing was bound, so the rotator is brought up to date
    // here.
    Apply();
}

void TowerTurning::OnDeactivate() {
    _bindings.UnbindAll();
}

void TowerTurning::Apply() {
    LevelRotator* turning = rotator.Get();
    if (turning == nullptr) return;
    turning->_sensitivity = SensitivityOf(turnSpeed ? turnSpeed->Value() : 1);
    const bool allowed = _playing && !(paused && paused->Value());
    if (turning->controlsAllowed() != allowed) turning->SetControlsAllowed(allowed);
}

}  // namespace game
