#pragma once
#include <optional>
#include <string>
#include <vector>

namespace tower {

// What the host program was asked to do. These belong to the host, not to the game.
struct HostOptions {
    bool headless = false;
    bool help = false;
    // Frames to run before exiting; unset means until the window closes.
    std::optional<int> frames;
    std::optional<int> seed;
    std::string dataDir;
    std::string screenshotDir;
    std::string audioOut;
    // The first scene: the game's level, or the engine showcase ("demo").
    std::string scene = "level";
    int width = 540;
    int height = 960;
};

struct ParseResult {
    HostOptions options;
    // Empty when the command line was understood.
    std::string error;
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace tower
