/*
 * Prepares a layout rectangle for a safe area fitter. Wrapping makes a new parent in the element's
 * place and fits that instead, leaving the element's own layout alone.
 */
#include "content/ui/HudSafeArea.h"

#include "engine/core/BuildScope.h"
#include "engine/core/SceneObject.h"

namespace content {

tarnwick::Runtime::UI::SafeAreaFitter& HudSafeArea::Add(engine::LayoutRect& hudRoot) {
    // The new components start once their fields are set, wherever this is called from.
    const engine::BuildScope scope;
    // Without offsets the rectangle's edges lie on its anchors, which are what the fitter sets.
    hudRoot.SetAnchoredPosition({0.0f, 0.0f});
    hudRoot.SetSizeOffset({0.0f, 0.0f});
    hudRoot.SetPivot({0.5f, 0.5f});
    auto& fitter = hudRoot.Owner().AddComponent<tarnwick::Runtime::UI::SafeAreaFitter>();
    fitter.m_target = hudRoot;
    return fitter;
}

tarnwick::Runtime::UI::SafeAreaFitter& HudSafeArea::Wrap(engine::LayoutRect& element) {
    const engine::BuildScope scope;
    engine::Transform& place = element.GetTransform();
    // Read before the element moves out, so the new parent can take the same place among the
    // siblings.
    const int index = place.SiblingIndex();
    auto& area = engine::SceneObject::Create(element.Owner().Name() + "_safe_area", place.Parent())
                     .AddComponent<engine::LayoutRect>();
    area.GetTransform().SetSiblingIndex(index);
    place.SetParent(&area.GetTransform(), false);
    return Add(area);
}

}  // namespace content
