// The host program: parses its options and runs the game, in a window or headless with a fixed
// frame time.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/drivers/MonkeyRun.h"
#include "app/tower/HostOptions.h"
#include "app/tower/HostProgram.h"
#include "app/tower/StopSignals.h"
#include "engine/services/Log.h"

namespace {

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
}

// Everything printed reaches its reader before the exit: a sanitizer's exit path does not flush
// the standard streams.
int Finish(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // Before SDL starts, so that SDL leaves these signals to the program.
    tower::StopSignals::Install();
    std::vector<std::string> args(argv + 1, argv + argc);
    tower::ParseResult parsed = tower::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tower: %s\n%s", parsed.error.c_str(), tower::Usage().c_str());
        return 2;
    }
    tower::HostOptions options = parsed.options;
    if (options.help) {
        std::fputs(tower::Usage().c_str(), stdout);
        return Finish(0);
    }
    if (!HasDisplay()) options.headless = true;

    std::unique_ptr<tower::HostProgram> program;
    try {
        program = std::make_unique<tower::HostProgram>(options);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "tower: %s\n", e.what());
        return Finish(2);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "tower: %s\n", e.what());
        return Finish(1);
    }
    try {
        program->Run();
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "tower: %s\n", e.what());
        return Finish(1);
    }
    const std::int64_t frames = program->FrameCount();
    const bool stopped = tower::StopSignals::Requested();
    if (const std::string failure = program->OutputFailure(); !failure.empty()) {
        std::fprintf(stderr, "tower: %s\n", failure.c_str());
        return Finish(1);
    }
    if (const tower::MonkeyRun* monkey = program->Monkey()) {
        std::printf("%s\n", monkey->Summary().c_str());
        // A game that never found its way back to the start screen is stuck; a stopped one was
        // told to stop.
        return Finish(monkey->Stuck() && !stopped ? 3 : 0);
    }
    const int wanted = program->LevelsWanted();
    if (!stopped && wanted > 0 && !options.frames && program->Autoplaying() &&
        !program->AutoplayDone()) {
        std::fprintf(stderr, "tower: %d of %d levels played in %lld frames\n",
                     static_cast<int>(program->Monitor()->Records().size()), wanted,
                     static_cast<long long>(frames));
        return Finish(1);
    }
    // While the console is still the program's: only a verbose run shows it.
    engine::Log::Info("tower: ran " + std::to_string(frames) + " frames");
    program.reset();
    return Finish(0);
}
