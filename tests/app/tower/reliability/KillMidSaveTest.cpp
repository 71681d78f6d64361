// The game saves every frame and is killed (SIGKILL) at moments drawn from a seed: during start-up,
// mid-level, and just after a level ends, when its new progress is being written. After every
// kill each save file must decode and hold the progress from before the run or one the run
// reached, nothing saved earlier may be missing, and the next run must start from the folder and
// go on from where the saves say.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/app/tower/ScratchFolder.h"
#include "tests/app/tower/reliability/ChildProcess.h"
#include "tests/app/tower/reliability/GameProgress.h"
#include "tests/app/tower/reliability/SaveFolder.h"
#include "tests/app/tower/reliability/SlowScale.h"

namespace tower::testing {
namespace {

using namespace std::chrono_literals;

// The runs play a long level list; none reaches its end before the kill.
constexpr const char* kLevels = "10000";
// The game's level list.
constexpr int kLevelCount = 5;

std::int64_t EnvNumber(const char* name, std::int64_t fallback) {
    const char* text = std::getenv(name);
    return text == nullptr || *text == '\0' ? fallback : std::stoll(text);
}

std::vector<std::string> GameArgs(const std::string& data, const char* levels) {
    return {"--headless", "--autoplay",         "--levels", levels,       "--seed",
            "42",         "--autosave-seconds", "0",        "--data-dir", data};
}

std::vector<std::string> ErrorLines(const std::string& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("[error]", 0) == 0) lines.push_back(line);
    return lines;
}

// Uniform in [low, high], the same on every platform for the same seed.
std::int64_t Between(std::mt19937& random, std::int64_t low, std::int64_t high) {
    return low + std::int64_t(random() % std::uint32_t(high - low + 1));
}

struct Figures {
    int kills = 0;
    int survived = 0;
    int unfinishedWrites = 0;
    int levelsEnded = 0;
    int afterALevel = 0;
};

class KillMidSave : public ::testing::Test {
protected:
    ScratchFolder _data{"kill-mid-save"};
    std::string _stderr = _data / "stderr.txt";
    std::string _folder = _data / "data";
    std::mt19937 _random{std::uint32_t(EnvNumber("TOWER_KILL_SEED", 19))};

    // Lets the game run until the moment drawn for this kill; true when it was still running.
    bool RunUntilTheKill(ChildProcess& game, Figures& figures) {
        const std::int64_t mode = Between(_random, 0, 99);
        if (mode < 6) {
            // A level's end starts the writes of new progress: the win, the count, the next
            // level's id, within the next seconds as the panel comes up and the bot goes on.
            const auto deadline = std::chrono::steady_clock::now() + 120s;
            while (std::chrono::steady_clock::now() < deadline) {
                const auto line = game.ReadLine(1s);
                if (line && LevelLine::Parse(*line)) break;
                if (!line && game.HasEnded()) return false;
            }
            ++figures.afterALevel;
            return KeepReading(game, std::chrono::milliseconds(Between(_random, 0, 3000)));
        }
        // Mostly the plain case: start-up, the first saves, a level under way.
        const std::int64_t ms = mode < 65 ? Between(_random, 30, 800) : Between(_random, 800, 3000);
        return KeepReading(game, std::chrono::milliseconds(ms));
    }

    // Reads what the game prints for `span`; false when it ended meanwhile.
    static bool KeepReading(ChildProcess& game, std::chrono::milliseconds span) {
        const auto until = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < until) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (!game.ReadLine(left) && game.HasEnded()) return false;
        }
        return !game.HasEnded();
    }
};

TEST_F(KillMidSave, EverySaveSurvivesAndTheGameGoesOn) {
    const int kills = int(EnvNumber("TOWER_KILL_COUNT", SlowCount(50, 1000)));
    const std::string program = TOWER_PROGRAM;
    Figures figures;
    GameProgress before;
    std::set<std::string> filesBefore;
    std::string why;
    for (int kill = 1; kill <= kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + ", from " + Describe(before));
        std::vector<std::string> lines;
        {
            ChildProcess game(program, GameArgs(_folder, kLevels), _stderr);
            const bool running = RunUntilTheKill(game, figures);
            game.Kill();
            lines = game.Lines();
            ASSERT_TRUE(running) << "the game ended by itself (" << DescribeStatus(game.Wait())
                                 << ") before the kill; its errors:\n"
                                 << ::testing::PrintToString(ErrorLines(_stderr));
        }
        ++figures.kills;
        EXPECT_EQ(ErrorLines(_stderr), std::vector<std::string>{})
            << "a run started from the folder the previous kill left";

        const SaveFolder folder = SaveFolder::Read(_folder + "/" + GameProgress::kSaveFolder);
        ASSERT_TRUE(folder.undecodable.empty())
            << folder.undecodable.begin()->first << ": " << folder.undecodable.begin()->second;
        figures.unfinishedWrites += folder.unfinished.empty() ? 0 : 1;
        std::set<std::string> files;
        for (const auto& [name, value] : folder.saves) files.insert(name);
        for (const std::string& name : filesBefore)
            EXPECT_TRUE(files.contains(name)) << name << " was there before the run and is lost";

        const std::optional<GameProgress> after = GameProgress::From(folder, why);
        ASSERT_TRUE(after) << why;
        int won = 0;
        std::vector<LevelLine> levels;
        for (const std::string& line : lines)
            if (auto level = LevelLine::Parse(line)) {
                levels.push_back(*level);
                won += level->won ? 1 : 0;
            }
        figures.levelsEnded += int(levels.size());
        // The summary line of a level and its save come in the same frame, in either order.
        const int gained = after->levelsCompleted - before.levelsCompleted;
        EXPECT_GE(gained, std::max(0, won - 1)) << Describe(*after) << ": progress was lost";
        EXPECT_LE(gained, won + 1) << Describe(*after) << ": more progress than was played";
        EXPECT_EQ(after->switches, before.switches);
        // Every save the game writes is one step of one chain: (level id, completed, won) goes
        // (0, 0, no) → (0, 1, yes) → (1, 1, no) → (1, 2, yes) → ..., the id cycling through the
        // five levels. A file that mixed two steps would break it.
        EXPECT_EQ(after->ResumeLevelId(kLevelCount), after->levelsCompleted % kLevelCount)
            << Describe(*after);
        if (!levels.empty()) {
            EXPECT_EQ(levels.front().level, before.levelsCompleted + 1)
                << "the run did not go on from the saved progress";
        }
        if (::testing::Test::HasFailure()) break;
        ++figures.survived;
        before = *after;
        filesBefore = files;
    }

    // And it goes on: a run without a kill plays the next level to its end from the folder.
    ChildProcess last(program, GameArgs(_folder, "1"), _stderr);
    ASSERT_TRUE(last.ReadToEnd(300s)) << "the last run did not end";
    EXPECT_TRUE(ExitedWith(last.Wait(), 0)) << DescribeStatus(last.Wait());
    EXPECT_EQ(ErrorLines(_stderr), std::vector<std::string>{});
    ASSERT_FALSE(last.Lines().empty());
    const auto level = LevelLine::Parse(last.Lines().back());
    ASSERT_TRUE(level) << last.Lines().back();
    EXPECT_EQ(level->level, before.levelsCompleted + 1);

    std::printf(
        "figures: kill-mid-save seed %lld: %d kills, %d survived with every save whole, "
        "%d of them left an unfinished write behind, %d right after a level ended, %d levels "
        "ended across the runs, %d levels completed in the saves\n",
        static_cast<long long>(EnvNumber("TOWER_KILL_SEED", 19)), figures.kills, figures.survived,
        figures.unfinishedWrites, figures.afterALevel, figures.levelsEnded, before.levelsCompleted);
    EXPECT_EQ(figures.survived, kills);
}

}  // namespace
}  // namespace tower::testing
