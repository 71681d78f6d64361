#pragma once
#include "engine/ui/LayoutRect.h"
#include "framework/ui/SafeAreaFitter.h"

namespace content {

// Keeps the HUD out of notches and rounded corners: its root covers exactly the screen's safe
// area, so everything placed against its edges stays visible.
class HudSafeArea {
public:
    // Clears the root's offsets and fits its anchors to the safe area when it is created (a
    // later change of the safe area needs another Fit()).
    static tarnwick::Runtime::UI::SafeAreaFitter& Add(engine::LayoutRect& hudRoot);
    // Puts `element` under a new element that covers the safe area, in the element's place, so
    // that an element placed against its parent's edges stays visible. The element keeps its
    // own anchors and offsets.
    static tarnwick::Runtime::UI::SafeAreaFitter& Wrap(engine::LayoutRect& element);
};

}  // namespace content
