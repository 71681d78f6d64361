#pragma once
#include <string>

namespace tower::web {

// What the game tells the page it runs in (app/web/page/tower-page.js listens).
struct PageBridge {
    // The first frame is on the canvas: the loading screen goes.
    static void FirstFrameDrawn();
    // The run has ended (an autoplayed run played its levels); its saves are on their way to
    // the browser's storage.
    static void RunEnded();
    // The game cannot start; the page shows `message` in place of the game.
    static void ShowFailure(const std::string& message);
};

}  // namespace tower::web
