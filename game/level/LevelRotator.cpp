#include "game/level/LevelRotator.h"

#include "engine/math/Types.h"
#include "framework/utilities/Input.h"

namespace game {

LevelRotator::LevelRotator() {
    SetStepEnabled(engine::StepKind::Frame, false);
}

void LevelRotator::SetControlsAllowed(bool allowed) {
    _controlsAllowed = allowed;
    SetStepEnabled(engine::StepKind::Frame, allowed);
}

void LevelRotator::OnStart() {
    // The pointer sampler starts on first use; starting it now means that the first drag after
    // turning is allowed begins where the finger went down, not at the last position seen.
    tarnwick::Runtime::Utilities::Input::pointerSwipeDelta();
}

void LevelRotator::OnFrame(float /*stepSeconds*/) {
    if (!_controlsAllowed || !_target) return;
    const float dx = tarnwick::Runtime::Utilities::Input::pointerSwipeDelta().x;
    const float angle = _sensitivity * dx * kDegreesPerScreenWidth;
    engine::Transform& t = _target->GetTransform();
    t.SetRotation(t.Rotation() * engine::YawDegrees(angle));
}

}  // namespace game
