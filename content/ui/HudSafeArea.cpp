#include "content/ui/HudSafeArea.h"

#include "engine/core/BuildScope.h"
#include "engine/core/SceneObject.h"

namespace content {

tarnwick::Runtime::UI::SafeAreaFitter& HudSafeArea::Add(engine::LayoutRect& hudRoot) {
    // The new components start once their fields are set, wherever this is called from.
    const engine::BuildScope scope;
    hudRoot.SetAnchoredPosition({0.0f, 0.0f});
    hudRoot.SetSizeOffset({0.0f, 0.0f});
    hudRoot.SetPivot({0.5f, 0.5f});
    auto& fitter = hudRoot.Owner().AddComponent<tarnwick::Runtime::UI::SafeAreaFitter>();
    fitter.m_target = hudRoot;
    return fitter;
}

}  // namespace content
