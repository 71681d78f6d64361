#include "framework/ui/PopupBehaviour.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace tarnwick::Runtime::UI {

void PopupBehaviour::Fly(engine::Vector2 start, const PopupTweenData& tween) {
    engine::Tweens::Cancel(Owner());
    _from = start;
    _to = start + tween.offset;
    _positionCurve = tween.positionCurve;
    _alphaCurve = tween.alphaCurve;
    StartTween(tween.duration, &ApplyMove, true);
    StartTween(tween.duration, &ApplyAlpha, false);
}

// Each tween runs linearly from 0 to 1, which is the elapsed fraction; the popup's own curve
// turns it into the value, as a curve-eased tween would. The tween's subject is this component,
// so a popup destroyed in flight ends its tweens silently and the completion never sees it.
void PopupBehaviour::StartTween(float duration, engine::Tween::Apply apply, bool returnsWhenDone) {
    engine::Tween tween;
    tween.key = engine::Ref<engine::SceneObject>(Owner());
    tween.subject = engine::Ref<engine::Object>(static_cast<engine::Object&>(*this));
    tween.apply = apply;
    tween.from = engine::Vector3(0.0f);
    tween.to = engine::Vector3(1.0f, 0.0f, 0.0f);
    tween.duration = duration;
    tween.ease = engine::Ease::Linear;
    // One pointer: small enough for the function's own storage, so no allocation.
    if (returnsWhenDone) tween.onComplete = [this] { ReturnToPool(); };
    engine::Tweens::System().Add(std::move(tween));
}

void PopupBehaviour::ApplyMove(engine::Tween& tween, const engine::Vector3& value) {
    auto& popup = static_cast<PopupBehaviour&>(*tween.subject);
    const float eased = popup._positionCurve.Evaluate(value.x);
    if (popup.layoutRect)
        popup.layoutRect->SetAnchorOffset(popup._from + (popup._to - popup._from) * eased);
}

void PopupBehaviour::ApplyAlpha(engine::Tween& tween, const engine::Vector3& value) {
    auto& popup = static_cast<PopupBehaviour&>(*tween.subject);
    if (popup.opacityGroup) popup.opacityGroup->SetAlpha(popup._alphaCurve.Evaluate(value.x));
}

}  // namespace tarnwick::Runtime::UI
