#include "framework/ui/SafeAreaFitter.h"

#include "engine/render/Screen.h"

namespace tarnwick::Runtime::UI {

void SafeAreaFitter::Fit() {
    // The screen is never smaller than one pixel, so the divisions are defined.
    const engine::Rect area = engine::Screen::SafeArea();
    const engine::Vector2 screen = engine::Screen::Size();
    m_target->SetAnchors(area.Min() / screen, area.Max() / screen);
}

}  // namespace tarnwick::Runtime::UI
