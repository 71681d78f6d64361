#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/math/Types.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/OpacityGroup.h"
#include "framework/pooling/PoolItem.h"
#include "framework/ui/PopupTweenData.h"

namespace tarnwick::Runtime::UI {

// The component of the popup template: a floating text with a picture, pooled by the popup
// manager. Its fields are set by the template.
class PopupBehaviour final : public ObjectPooling::PoolItem<PopupBehaviour> {
public:
    engine::Ref<engine::LayoutRect> layoutRect;
    engine::Ref<engine::OpacityGroup> opacityGroup;
    engine::Ref<engine::TextLabel> text;
    engine::Ref<engine::Image> image;

    // Two tweens of the tweening service on this popup's object: the anchored position from
    // `start` to `start` + offset eased by the position curve, after which the popup returns to
    // its pool, and the alpha from 0 to 1 eased by the alpha curve. Tweens still running on the
    // popup from an earlier flight (a popup the pool took back early) end first, so that an old
    // flight never returns the new one to the pool. Allocates nothing once the popup has flown
    // with curves of the same lengths.
    void Fly(engine::Vector2 start, const PopupTweenData& tween);

private:
    static void ApplyMove(engine::Tween& tween, const engine::Vector3& value);
    static void ApplyAlpha(engine::Tween& tween, const engine::Vector3& value);
    void StartTween(float duration, engine::Tween::Apply apply, bool returnsWhenDone);

    engine::Vector2 _from{0.0f};
    engine::Vector2 _to{0.0f};
    // Copies, so that a payload rewritten by a later raise does not bend a flight under way.
    engine::Curve _positionCurve;
    engine::Curve _alphaCurve;
};

}  // namespace tarnwick::Runtime::UI
