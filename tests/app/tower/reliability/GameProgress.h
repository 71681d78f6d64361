#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/tower/reliability/SaveFolder.h"

namespace tower::testing {

// The game's two saves as their files hold them: progress.save is a generic save of the current
// level id, the levels completed and whether that level was won; settings.save of the switches
// for haptics, sound, music, effects and interface sounds. The layouts are pinned here on
// purpose: a change to them breaks every player's saves and must be seen.
struct GameProgress {
    // Below the data folder.
    static constexpr const char* kSaveFolder = "saves/save";
    static constexpr const char* kProgressFile = "progress.save";
    static constexpr const char* kSettingsFile = "settings.save";
    static constexpr int kSwitches = 5;

    std::int32_t levelId = 0;
    std::int32_t levelsCompleted = 0;
    bool levelWon = false;
    // Haptics, sound, music, effects, interface sounds.
    std::array<bool, kSwitches> switches{true, true, true, true, true};

    // The level the game goes on at when it starts from these saves.
    std::int32_t ResumeLevelId(std::int32_t levelCount) const {
        if (!levelWon) return levelId;
        return levelId + 1 < levelCount ? levelId + 1 : 0;
    }

    // The progress a folder holds, or none with the reason in `why` when a file does not hold
    // the layout above. A missing file holds its defaults, as the game reads it.
    static std::optional<GameProgress> From(const SaveFolder& folder, std::string& why);

    friend bool operator==(const GameProgress&, const GameProgress&) = default;
};

std::string Describe(const GameProgress& progress);

// One summary line of a level the game printed: "level 3 seed 42: won, count ...".
struct LevelLine {
    int level = 0;
    bool won = false;
    static std::optional<LevelLine> Parse(const std::string& line);
};

}  // namespace tower::testing
