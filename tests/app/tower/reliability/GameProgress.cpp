/*
 * Turns the decoded files of a SaveFolder into a GameProgress, and turns that progress or a
 * printed level line into something a test can compare or show. From passes each file that is
 * present through Layout, which checks the whole shape before any value is taken out. A mismatch
 * ends the read with no result and a reason in `why`, prefixed with the file at fault.
 * LevelLine::Parse stands apart: it reads the game's output, not its saves.
 */
#include "tests/app/tower/reliability/GameProgress.h"

#include <regex>

namespace tower::testing {

namespace {

// A generic save without floats, texts, slots or scene-object entries: the slot count and the
// entry count (both 0), then the integers, then the flags.
bool Layout(const engine::Boxed& file, int ints, int bools, std::vector<engine::Boxed>& out,
            std::string& why) {
    if (!file.Is<engine::BoxedArray>()) {
        why = "the root is " + std::string(file.TypeName()) + ", not an object array";
        return false;
    }
    out = file.As<engine::BoxedArray>();
    // The size must match exactly, so the element reads below stay in range. For progress.save
    // that is 2 + 2 + 1 = 5 elements: four integers, then one flag.
    if (out.size() != std::size_t(2 + ints + bools)) {
        why =
            std::to_string(out.size()) + " elements instead of " + std::to_string(2 + ints + bools);
        return false;
    }
    for (int i = 0; i < 2 + ints + bools; ++i) {
        const bool isInt = i < 2 + ints;
        if (isInt ? !out[i].Is<std::int32_t>() : !out[i].Is<bool>()) {
            why = "element " + std::to_string(i) + " is " + std::string(out[i].TypeName());
            return false;
        }
    }
    if (out[0].As<std::int32_t>() != 0 || out[1].As<std::int32_t>() != 0) {
        why = "slot or entry counts are not 0: " + Describe(file);
        return false;
    }
    return true;
}

}  // namespace

std::optional<GameProgress> GameProgress::From(const SaveFolder& folder, std::string& why) {
    // Starts from the member defaults, so a missing file leaves its part at level 0, nothing
    // completed, or all switches on.
    GameProgress progress;
    const auto p = folder.saves.find(kProgressFile);
    const auto s = folder.saves.find(kSettingsFile);
    std::vector<engine::Boxed> items;
    if (p != folder.saves.end()) {
        if (!Layout(p->second, 2, 1, items, why)) {
            why = "progress.save: " + why;
            return std::nullopt;
        }
        progress.levelId = items[2].As<std::int32_t>();
        progress.levelsCompleted = items[3].As<std::int32_t>();
        progress.levelWon = items[4].As<bool>();
    }
    if (s != folder.saves.end()) {
        // Layout overwrites `items`, so the progress values had to be copied out before this call.
        if (!Layout(s->second, 0, kSwitches, items, why)) {
            why = "settings.save: " + why;
            return std::nullopt;
        }
        for (int i = 0; i < kSwitches; ++i) progress.switches[i] = items[2 + i].As<bool>();
    }
    return progress;
}

std::string Describe(const GameProgress& progress) {
    std::string switches;
    for (bool on : progress.switches) switches += on ? '1' : '0';
    return "level id " + std::to_string(progress.levelId) + ", " +
           std::to_string(progress.levelsCompleted) + " completed" +
           (progress.levelWon ? ", won" : "") + ", switches " + switches;
}

std::optional<LevelLine> LevelLine::Parse(const std::string& line) {
    // Anchored at the start and ended by the comma: "level 3 seed 42: won, count 9" gives {3,
    // true}, while the same text after a prefix gives nothing.
    static const std::regex pattern(R"(^level (\d+) seed -?\d+: (won|failed), )");
    std::smatch match;
    if (!std::regex_search(line, match, pattern)) return std::nullopt;
    return LevelLine{std::stoi(match[1]), match[2] == "won"};
}

}  // namespace tower::testing
