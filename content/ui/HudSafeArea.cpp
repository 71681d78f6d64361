/*
 * Attaches a safe-area fitter either to a HUD root itself or to a new parent slipped in above an
 * element. Wrap prepares that parent and then passes it to Add.
 */
#include "content/ui/HudSafeArea.h"

#include "engine/core/BuildScope.h"
#include "engine/core/SceneObject.h"

namespace content {

tarnwick::Runtime::UI::SafeAreaFitter& HudSafeArea::Add(engine::LayoutRect& hudRoot) {
    // The new components start once their fields are set, wherever this is called from.
    const engine::BuildScope scope;
    // With zero offsets the rectangle's edges lie exactly on its anchors, which are what the
    // fitter moves.
    hudRoot.SetAnchorOffset({0.0f, 0.0f});
    hudRoot.SetSizeOffset({0.0f, 0.0f});
    hudRoot.SetPivot({0.5f, 0.5f});
    auto& fitter = hudRoot.Owner().Attach<tarnwick::Runtime::UI::SafeAreaFitter>();
    fitter.m_target = hudRoot;
    return fitter;
}

tarnwick::Runtime::UI::SafeAreaFitter& HudSafeArea::Wrap(engine::LayoutRect& element) {
    const engine::BuildScope scope;
    engine::Transform& place = element.GetTransform();
    // Read before the new element joins the same parent and shifts the order.
    const int index = place.OrderAmongSiblings();
    auto& area = engine::SceneObject::Create(element.Owner().Name() + "_safe_area", place.Parent())
                     .Attach<engine::LayoutRect>();
    area.GetTransform().SetOrderAmongSiblings(index);
    // False keeps the element's local placement, now relative to the safe area.
    place.SetParent(&area.GetTransform(), false);
    return Add(area);
}

}  // namespace content
