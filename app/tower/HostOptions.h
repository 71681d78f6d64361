#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tower {

// The largest width or height the host program draws at.
inline constexpr int kMaxScreenSide = 4096;

// What the host program was asked to do. These belong to the host, not to the game.
// A press and release of the pointer scripted for a headless run: pressed at `frame` (the first
// frame is 1) and released a frame later, at `x`, `y` (fractions of the screen from its top-left
// corner, as a picture of it reads).
struct ScriptedTap {
    int frame = 1;
    float x = 0.5f;
    float y = 0.5f;
};

struct HostOptions {
    bool headless = false;
    bool help = false;
    bool version = false;
    // Frames to run before exiting; unset means until the window closes (headless: 600).
    std::optional<int> frames;
    // Headless runs draw only the frames they write as screenshots; N > 0 draws every Nth frame
    // too. A window shows every frame.
    int renderEvery = 0;
    std::optional<int> seed;
    // The level to play (the standalone level) or to start the game at, counted from 1.
    int level = 1;
    // Whether --level was given: the game then starts there, whatever its saved progress says.
    bool levelGiven = false;
    // A bot plays through the pointer: it taps the start screen, plays each level and presses
    // the panels' buttons; the run ends after `levels` levels (1 unless given).
    bool autoplay = false;
    // How the bot plays: "expert" or "casual"; a player seed varies its tap and, for the casual
    // player, its reactions, drags and lapses.
    std::string player = "expert";
    std::optional<int> playerSeed;
    // Print, with each level's summary line, whether the planner proves the level winnable.
    bool provePath = false;
    // Random pointer input from this seed for the frames of the run; the run then waits for the
    // start screen and prints one summary line.
    std::optional<int> monkey;
    // The game: the run ends once this many levels have been played (retries count as levels).
    std::optional<int> levels;
    // A JSON run report, one entry per level played.
    std::string reportFile;
    // The console shows the scene manager's lines too, or every information line.
    bool logEvents = false;
    bool verbose = false;
    std::string dataDir;
    // Seconds of game time between timed saves (0: every frame); unset keeps the game's own.
    std::optional<float> autosaveSeconds;
    std::string screenshotDir;
    std::string audioOut;
    // The recording's samples as 32-bit float instead of 16-bit PCM.
    bool audioFloat = false;
    // The first scene: the game ("init"), a level on its own ("level"), or the engine showcase
    // ("demo"); empty means the game.
    std::string scene;
    // Each at most kMaxScreenSide.
    int width = 540;
    int height = 960;
    // Pixels that a simulated notch and rounded corners cover at the left, top, right and bottom
    // edges; unset, the whole screen is safe.
    std::optional<std::array<int, 4>> safeArea;
    std::vector<ScriptedTap> taps;
};

struct ParseResult {
    HostOptions options;
    // Empty when the command line was understood.
    std::string error;
};

ParseResult ParseOptions(const std::vector<std::string>& args);
// The frames a headless run steps: the asked ones, else a default (for autoplay, the most a
// level may take).
int HeadlessFrameCount(const HostOptions& options);
std::string Usage();
// "tower " and the program's version.
std::string VersionLine();

}  // namespace tower
