/*
 * Replaces the platform's answer to the crowd with one that ends the level and hands the count
 * back unchanged, then serves the jump: a curve to follow, cargo to load and a truck to start.
 */
#include "game/platforms/FinishPlatform.h"

#include <algorithm>

#include "engine/services/Haptics.h"
#include "game/platforms/LevelEvents.h"
#include "game/platforms/PlatformBase.h"

namespace game {

void FinishPlatform::Init() {
    _owner->SetEvaluation(PlatformBase::Evaluation::Of<&FinishPlatform::FinishEvaluation>(this));
}

std::int32_t FinishPlatform::FinishEvaluation(std::int32_t i) {
    if (_evaluated) return i;
    // Set before the win is raised, so a listener that leads back here cannot raise it twice.
    _evaluated = true;
    _onLevelWin->Invoke();
    LevelEvents::Get().RaiseEnded({true, i});
    _cameraTarget->ChangeTarget();
    engine::Haptics::Play(_onWin);
    return i;
}

engine::Vector3 FinishPlatform::GetPath(const engine::Vector3& startPoint, float t) const {
    const float s = std::clamp(t, 0.0f, 1.0f);
    const engine::Vector3 end = _jumpTo->GetTransform().Position();
    // The curve passes through only half the added height: with _jumpHeight 4, t = 0.5 lies 2
    // above the midpoint.
    engine::Vector3 control = startPoint + (end - startPoint) * 0.5f;
    control.y += _jumpHeight;
    const engine::Vector3 a = startPoint + (control - startPoint) * s;
    const engine::Vector3 b = control + (end - control) * s;
    return a + (b - a) * s;
}

void FinishPlatform::AddPlayerSegment(engine::SceneObject& segment, float fillProgress) {
    _truck->AddCargo(segment.GetTransform());
    _weights->SetLerpedWeight(fillProgress);
}

void FinishPlatform::StartTruckMovement() {
    _truck->MoveForward();
}

}  // namespace game
