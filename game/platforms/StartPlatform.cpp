/*
 * Steers its owner's evaluation through the start of a level. Init installs the flat answer, an
 * accepted start request replaces it with AfterStartEvaluation, and the next contact runs that.
 */
#include "game/platforms/StartPlatform.h"

#include "game/platforms/CountArithmetic.h"
#include "game/platforms/LevelEvents.h"
#include "game/platforms/PlatformBase.h"

namespace game {

void StartPlatform::Init() {
    _owner->SetEvaluation(_owner->FlatEvaluationFunction());
}

void StartPlatform::OnActivate() {
    if (_onLevelStartRequest) _requestBinding.Bind(_onLevelStartRequest, RequestCallback());
}

void StartPlatform::OnDeactivate() {
    _requestBinding.UnbindAll();
}

void StartPlatform::OnStartRequest() {
    // A request made while the state reads false is dropped, not remembered.
    if (!_levelState->Value()) return;
    if (_onLevelStart) _onLevelStart->Invoke();
    LevelEvents::Get().RaiseStarted();
    _owner->SetEvaluation(PlatformBase::Evaluation::Of<&StartPlatform::AfterStartEvaluation>(this));
}

std::int32_t StartPlatform::AfterStartEvaluation(std::int32_t i) {
    // No cancellers of its own: the event's authored ones apply.
    if (_onEvaluation) _onEvaluation->Invoke();
    // The constant 1 is above zero, so the element shatters whatever count the player brings.
    _owner->DestroyEvaluation(1);
    return CountArithmetic::Add(i, _startCount);
}

}  // namespace game
