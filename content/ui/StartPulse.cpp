/*
 * Attaches a looping opacity tween to the given element and starts it from the tweener's own
 * activation event, reset first and fade second, so that a pulse cut off halfway is not the
 * starting point of the next.
 */
#include "content/ui/StartPulse.h"

#include "engine/core/BuildScope.h"
#include "engine/core/Delegate.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/OpacityGroup.h"

namespace content {

namespace {
using tarnwick::Runtime::UI::UITweener;
using Step = engine::Delegate<void()>;
}  // namespace

UITweener& StartPulse::Add(engine::LayoutRect& words) {
    // The new components start once their fields are set, wherever this is called from.
    const engine::BuildScope scope;
    if (words.FindComponent<engine::OpacityGroup>() == nullptr)
        words.Owner().Attach<engine::OpacityGroup>();
    auto& tweener = words.Owner().Attach<UITweener>();
    tweener._target = words;
    tweener._duration = kSeconds;
    tweener._loopPingPong = true;
    // From full opacity the words reach 0.35 after 0.9 seconds and are back at 1 after 1.8.
    tweener._data.alpha = kFaintest;
    tweener._data.useCurve = true;
    tweener._data.curve = engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    tweener._events.onActivated.Add(Step::Of<&UITweener::CancelAndReset>(&tweener));
    tweener._events.onActivated.Add(Step::Of<&UITweener::Alpha>(&tweener));
    return tweener;
}

}  // namespace content
