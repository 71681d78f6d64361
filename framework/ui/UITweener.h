#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/math/Curve.h"
#include "engine/math/Types.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/OpacityGroup.h"

namespace tarnwick::Runtime::UI {

// Animates one on-screen element through the tweening service: moves it by an offset, scales it
// to a target scale or fades its opacity group to a target alpha, and puts it back to the state
// it had before its first frame. Authored callback lists call these operations.
class UITweener final : public engine::Component {
public:
    struct Events {
        engine::Signal<UITweener> onActivated;
        engine::Signal<UITweener> onDeactivated;
    };

    // What the tweens aim at.
    struct Data {
        // Added to the anchored position by Move.
        engine::Vector2 offset{0.0f, 0.0f};
        // The target scale of Scale.
        engine::Vector2 scale{0.0f, 0.0f};
        bool useCurve = false;
        engine::Curve curve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        // The target alpha of Alpha.
        float alpha = 0.0f;
    };

    // Authored. The target is required.
    engine::Ref<engine::LayoutRect> _target;
    // Seconds; each tween's length.
    float _duration = 0.0f;
    // Every tween goes back and forth without end.
    bool _loopPingPong = false;
    Events _events;
    Data _data;

    float duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }

    // Move, Scale and ResetTween do nothing until the initial state was captured before the
    // first frame; Alpha does not wait for it.
    // From the current anchored position to that position plus the offset.
    void Move();
    // To (scale.x, scale.y, 0).
    void Scale();
    // The opacity group's alpha to `alpha`; a target without an opacity group gets a warning
    // line and no tween.
    void Alpha();
    // Ends every tween on the target where it stands.
    void Cancel();
    // The initial anchored position, scale (with a z of 0) and, with an opacity group, alpha.
    void ResetTween();
    void CancelAndReset();

    bool Initialized() const { return _initialized; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void ApplyCommonSettings(engine::TweenHandle& tween) const;

    engine::Ref<engine::OpacityGroup> _cachedOpacityGroup;
    engine::Vector2 _initPos{0.0f};
    engine::Vector2 _initScale{1.0f};
    float _initAlpha = 1.0f;
    bool _initialized = false;
};

}  // namespace tarnwick::Runtime::UI
