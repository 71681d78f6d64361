#pragma once
#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/OpacityGroup.h"

namespace engine {

// The tweening service. Each request starts from the target's current value and reaches `to`
// after `duration` seconds of scaled game time, eased by the service's default easing unless the
// handle says otherwise. A target that is destroyed ends its tweens silently. The system lives on
// a hidden persistent "tweens" object made on first use.
class Tweens {
public:
    // The local scale of the object's transform.
    static TweenHandle Scale(SceneObject& target, const Vector3& to, float duration);
    static TweenHandle Scale(LayoutRect& target, const Vector3& to, float duration);
    // The element's anchored position.
    static TweenHandle Move(LayoutRect& target, Vector2 to, float duration);
    // The group's alpha (the group keeps it within 0..1, so a curve cannot overshoot it).
    static TweenHandle Alpha(OpacityGroup& target, float to, float duration);
    // A float that only the callback knows how to write; `key` (may be null) is what Cancel and a
    // destruction end it by.
    static TweenHandle Value(SceneObject* key, float from, float to, float duration,
                             std::function<void(float)> onValue);

    // Ends every tween on the object where it stands, without completion callbacks. An
    // element's or a group's tweens are those of its scene object.
    static int Cancel(SceneObject& target);
    static bool IsTweening(SceneObject& target);

    static TweenSystem& System();

private:
    static TweenHandle Start(Tween tween);
};

}  // namespace engine
