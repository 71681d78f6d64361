#include "framework/ui/UITweener.h"

#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"

namespace tarnwick::Runtime::UI {

void UITweener::OnCreate() {
    engine::OpacityGroup* group = _target->FindComponent<engine::OpacityGroup>();
    if (group == nullptr) return;
    _cachedOpacityGroup = group;
    _initAlpha = group->Alpha();
}

void UITweener::OnStart() {
    _initPos = _target->AnchorOffset();
    const engine::Vector3 scale = _target->Scale();
    _initScale = {scale.x, scale.y};
    _initialized = true;
}

void UITweener::OnActivate() {
    _events.onActivated.Invoke();
}

void UITweener::OnDeactivate() {
    _events.onDeactivated.Invoke();
}

void UITweener::ApplyCommonSettings(engine::TweenHandle& tween) const {
    if (_data.useCurve) tween.SetEase(_data.curve);
    if (_loopPingPong) tween.SetLoopPingPong();
}

void UITweener::Move() {
    if (!_initialized) return;
    engine::TweenHandle tween =
        engine::Tweens::Move(*_target, _target->AnchorOffset() + _data.offset, _duration);
    ApplyCommonSettings(tween);
}

void UITweener::Scale() {
    if (!_initialized) return;
    engine::TweenHandle tween = engine::Tweens::Scale(
        *_target, engine::Vector3(_data.scale.x, _data.scale.y, 0.0f), _duration);
    ApplyCommonSettings(tween);
}

void UITweener::Alpha() {
    if (!_cachedOpacityGroup) {
        engine::Log::Warning("UITweener on '" + Owner().Name() +
                             "': Alpha needs an opacity group on the target");
        return;
    }
    engine::TweenHandle tween = engine::Tweens::Alpha(*_cachedOpacityGroup, _data.alpha, _duration);
    ApplyCommonSettings(tween);
}

void UITweener::Cancel() {
    engine::Tweens::Cancel(_target->Owner());
}

void UITweener::ResetTween() {
    if (!_initialized) return;
    _target->SetAnchorOffset(_initPos);
    _target->SetScale(engine::Vector3(_initScale.x, _initScale.y, 0.0f));
    if (_cachedOpacityGroup) _cachedOpacityGroup->SetAlpha(_initAlpha);
}

void UITweener::CancelAndReset() {
    ResetTween();
    Cancel();
}

}  // namespace tarnwick::Runtime::UI
