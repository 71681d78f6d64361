// The host program: parses its options and runs the game, in a window or headless with a fixed
// frame time.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/tower/HostOptions.h"
#include "app/tower/HostProgram.h"
#include "app/tower/MonkeyRun.h"
#include "engine/services/Log.h"

namespace {

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    tower::ParseResult parsed = tower::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tower: %s\n%s", parsed.error.c_str(), tower::Usage().c_str());
        return 2;
    }
    tower::HostOptions options = parsed.options;
    if (options.help) {
        std::fputs(tower::Usage().c_str(), stdout);
        return 0;
    }
    if (!HasDisplay()) options.headless = true;

    std::unique_ptr<tower::HostProgram> program;
    try {
        program = std::make_unique<tower::HostProgram>(options);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "tower: %s\n", e.what());
        return 2;
    }
    program->Run();
    const std::int64_t frames = program->FrameCount();
    if (const tower::MonkeyRun* monkey = program->Monkey()) {
        std::printf("%s\n", monkey->Summary().c_str());
        // A game that never found its way back to the start screen is stuck.
        return monkey->Stuck() ? 3 : 0;
    }
    if (program->Autoplaying()) {
        // The summary line is all a bot's run prints.
        std::printf("%s\n", program->AutoplaySummary().c_str());
        return 0;
    }
    program.reset();
    engine::Log::Info("tower: ran " + std::to_string(frames) + " frames");
    return 0;
}
