/*
 * Puts a panel into its start state at once, lowered and transparent, then builds a tweener on a
 * separate child object and hooks it to the panel's open event. The hooks are added in the order
 * reset, move, fade, so a reopening starts over instead of going on from where a running entrance
 * stood.
 */
#include "content/ui/PanelEntrance.h"

#include <stdexcept>

#include "engine/core/BuildScope.h"
#include "engine/core/Delegate.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/OpacityGroup.h"

namespace content {

namespace {
using tarnwick::Runtime::UI::UITweener;
using Step = engine::Delegate<void()>;
}  // namespace

UITweener& PanelEntrance::Add(tarnwick::Runtime::UI::Menu& panel, engine::SceneObject& host) {
    // The new components start once their fields are set, wherever this is called from.
    const engine::BuildScope scope;
    auto* placed = panel.FindComponent<engine::LayoutRect>();
    if (placed == nullptr)
        throw std::invalid_argument("PanelEntrance: the panel '" + panel.Owner().Name() +
                                    "' has no layout rectangle to move");
    engine::LayoutRect& rect = *placed;
    // A y offset of 0 becomes -300 here, and the tweener's offset of the same kRise carries it
    // back. A second call on the same panel would lower it by the rise once more.
    rect.SetAnchorOffset(rect.AnchorOffset() - kRise);
    auto* group = panel.FindComponent<engine::OpacityGroup>();
    if (group == nullptr) group = &panel.Owner().Attach<engine::OpacityGroup>();
    group->SetAlpha(0.0f);

    auto& object =
        engine::SceneObject::Create(panel.Owner().Name() + "_entrance", &host.GetTransform());
    auto& tweener = object.Attach<UITweener>();
    tweener._target = rect;
    tweener._duration = kSeconds;
    tweener._data.offset = kRise;
    tweener._data.alpha = 1.0f;
    // Fast at first, settling into place.
    tweener._data.useCurve = true;
    tweener._data.curve = engine::Curve({{0.0f, 0.0f, 2.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    panel._onOpen.Add(Step::Of<&UITweener::CancelAndReset>(&tweener));
    panel._onOpen.Add(Step::Of<&UITweener::Move>(&tweener));
    panel._onOpen.Add(Step::Of<&UITweener::Alpha>(&tweener));
    return tweener;
}

}  // namespace content
