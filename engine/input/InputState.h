#pragma once
#include "engine/input/KeySet.h"
#include "engine/math/Types.h"

namespace engine {

// What the pointer and the keyboard did up to one frame. Pixel positions have their origin at the
// bottom-left corner of the screen and y grows upward, so a viewport position is simply the pixel
// position divided by the screen size.
struct InputState {
    Vector2 pointer{0.0f};
    // The primary button: the first mouse button, or the first finger on a touch screen.
    bool pointerHeld = false;
    bool pointerDown = false;  // went down in this frame
    bool pointerUp = false;    // went up in this frame
    Vector2Int screenSize{0};
    KeySet keysHeld;
    KeySet keysDown;
    KeySet keysUp;

    // Forgets the edges of the previous frame; held state and positions carry over.
    void BeginFrame() {
        pointerDown = false;
        pointerUp = false;
        keysDown.Clear();
        keysUp.Clear();
    }
};

}  // namespace engine
