// The game in a browser page. The page turns its query parameters into the native options
// (app/web/page/tower-page.js) and mounts the browser's storage at kDataFolder before this runs.
#include <emscripten.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/tower/HostOptions.h"
#include "app/web/PageBridge.h"
#include "app/web/PageLoop.h"

namespace {

// Where the page mounts the browser's persistent storage (IndexedDB).
constexpr const char* kDataFolder = "/persistent";

// Lives as long as the page: the browser, not main(), ends it.
tower::web::PageLoop* g_loop = nullptr;

int Fail(const std::string& message) {
    std::fprintf(stderr, "tower: %s\n", message.c_str());
    tower::web::PageBridge::ShowFailure(message);
    return 2;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tower_page_hidden(int hidden) {
    if (g_loop != nullptr) g_loop->SetPageHidden(hidden != 0);
}

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const tower::ParseResult parsed = tower::ParseOptions(args);
    if (!parsed.error.empty()) return Fail(parsed.error);
    tower::HostOptions options = parsed.options;
    // The page is the window.
    options.headless = false;
    if (options.dataDir.empty()) options.dataDir = kDataFolder;
    try {
        g_loop = new tower::web::PageLoop(options);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    g_loop->Start();
    return 0;
}
