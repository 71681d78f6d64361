/*
 * Stores the screen's size, density and optional safe area in one shared state. The safe area is
 * kept as given and cut to the screen when read, so it follows later size changes.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {
struct ScreenState {
    int width = 540;
    int height = 960;
    float dpi = 96.0f;
    std::optional<Rect> safeArea;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::Width() {
    return State().width;
}

int Screen::Height() {
    return State().height;
}

float Screen::Dpi() {
    return State().dpi;
}

Rect Screen::SafeArea() {
    const ScreenState& s = State();
    const Rect whole(0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height));
    if (!s.safeArea) return whole;
    // Never report more than the screen, whatever was set.
    const Rect& a = *s.safeArea;
    const float x0 = std::clamp(a.x, 0.0f, whole.width), y0 = std::clamp(a.y, 0.0f, whole.height);
    // Using x0 as the lower limit keeps the width from going negative. On a 540 wide screen, x =
    // -20 with width 600 gives x0 = 0 and x1 = 540.
    const float x1 = std::clamp(a.x + a.width, x0, whole.width);
    const float y1 = std::clamp(a.y + a.height, y0, whole.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

void Screen::SetSize(int width, int height) {
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}

void Screen::SetDpi(float dpi) {
    // Zero, negative and NaN values fail this test and leave the old density in place.
    if (dpi > 0.0f) State().dpi = dpi;
}

void Screen::SetSafeAreaOverride(std::optional<Rect> area) {
    State().safeArea = area;
}

}  // namespace engine
