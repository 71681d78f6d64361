#pragma once
#include "engine/math/Types.h"

namespace tarnwick::Runtime {

class Utils {
public:
    // (width, height) of the screen in pixels.
    static engine::Vector2 ScreenResolution();
    // Loads the active scene again by its name, replacing every loaded scene.
    static void ReloadScene();
};

}  // namespace tarnwick::Runtime
