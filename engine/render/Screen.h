#pragma once
#include <optional>

#include "engine/render/Rect.h"

namespace engine {

// The size of what the game draws into, in pixels, and the part of it that no notch or rounded
// corner covers. The renderer sets the size every frame; before any renderer runs it is the
// headless default of 540 x 960.
class Screen {
public:
    static int Width();
    static int Height();
    static Vector2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    // Pixels per inch; 96 when the platform does not say.
    static float Dpi();
    // In pixels, origin at the bottom-left. The whole screen unless the platform reports less or
    // an override is set.
    static Rect SafeArea();

    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // Tests and platforms with notches set the safe area; nullopt returns to the whole screen.
    static void SetSafeAreaOverride(std::optional<Rect> area);
};

}  // namespace engine
