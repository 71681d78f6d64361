#include "app/web/PageBridge.h"

#include <emscripten.h>

namespace {

// The page defines Module.towerPage before it loads the game; a page without it (a bare test
// page) hears nothing.
EM_JS(void, NotifyPage, (const char* what, const char* detail), {
    var page = Module['towerPage'];
    if (page && page[UTF8ToString(what)]) page[UTF8ToString(what)](UTF8ToString(detail));
});

}  // namespace

namespace tower::web {

void PageBridge::FirstFrameDrawn() {
    NotifyPage("firstFrame", "");
}

void PageBridge::RunEnded() {
    NotifyPage("runEnded", "");
}

void PageBridge::ShowFailure(const std::string& message) {
    NotifyPage("failed", message.c_str());
}

}  // namespace tower::web
