// A monkey at the controls of the real program (`--monkey SEED`) on every scene the game has:
// each level of the list (the game is started on it through its progress save), the game's
// start, the level on its own and the engine showcase. No run may crash, write an error line or
// get stuck: after the monkey's frames the game must find its way back to the start screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/tower/ScratchFolder.h"
#include "tests/app/tower/reliability/ChildProcess.h"
#include "tests/app/tower/reliability/GameProgress.h"
#include "tests/app/tower/reliability/SaveFolder.h"
#include "tests/app/tower/reliability/SlowScale.h"

namespace tower::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Start {
    const char* name;
    // The level id the progress save starts the game at, or -1 for none.
    int levelId;
    // The host's --scene, or empty for the game.
    const char* scene;
    // A scene the run must have visited.
    const char* visits;
};

const Start kStarts[] = {
    {"Level1", 0, "", "level_1"},         {"Level2", 1, "", "level_2"},
    {"Level3", 2, "", "level_3"},         {"Level4", 3, "", "level_4"},
    {"Level5", 4, "", "level_5"},         {"FreshGame", -1, "", "level_1"},
    {"LevelAlone", -1, "level", "level"}, {"Showcase", -1, "demo", "demo"},
};

long long Figure(const std::string& summary, const std::string& pattern) {
    std::smatch match;
    if (!std::regex_search(summary, match, std::regex(pattern))) return -1;
    return std::stoll(match[1]);
}

class Monkey : public ::testing::TestWithParam<Start> {};

TEST_P(Monkey, NeverCrashesNorErrsNorGetsStuck) {
    const Start& start = GetParam();
    const int frames = SlowCount(2000, 10000);
    const char* seedText = std::getenv("TOWER_MONKEY_SEED");
    int index = 0;
    while (std::string(kStarts[index].name) != start.name) ++index;
    // Each start has a seed of its own, so the runs differ.
    const int seed = (seedText != nullptr ? std::atoi(seedText) : 19) + index;
    ScratchFolder scratch(std::string("monkey-") + start.name);
    const fs::path data = scratch.Path() / "data";
    const fs::path saves = data / GameProgress::kSaveFolder;
    fs::create_directories(saves);
    if (start.levelId >= 0) {
        const engine::Boxed progress(
            engine::BoxedArray{engine::Boxed(0), engine::Boxed(0), engine::Boxed(start.levelId),
                               engine::Boxed(start.levelId), engine::Boxed(false)});
        const std::vector<std::uint8_t> bytes = EncodeSave(progress);
        std::ofstream(saves / GameProgress::kProgressFile, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::vector<std::string> args = {
        "--headless",           "--monkey",   std::to_string(seed), "--frames",
        std::to_string(frames), "--data-dir", data.string()};
    if (*start.scene != '\0') args.insert(args.end(), {"--scene", start.scene});
    const std::string errors = scratch / "stderr.txt";

    ChildProcess game(TOWER_PROGRAM, args, errors);
    ASSERT_TRUE(game.ReadToEnd(600s)) << "the game did not end";
    const int status = game.Wait();
    ASSERT_FALSE(game.Lines().empty()) << DescribeStatus(status);
    const std::string summary = game.Lines().back();
    std::printf("figures: %s: %s\n", start.name, summary.c_str());
    EXPECT_TRUE(ExitedWith(status, 0)) << DescribeStatus(status) << "\n" << summary;
    EXPECT_EQ(LinesStarting(errors, "[error]"), std::vector<std::string>{});
    EXPECT_EQ(LinesStarting(errors, "tower:"), std::vector<std::string>{});

    EXPECT_EQ(Figure(summary, R"(: (\d+) frames,)"), frames) << summary;
    EXPECT_GT(Figure(summary, R"( (\d+) presses,)"), 0) << summary;
    EXPECT_GT(Figure(summary, R"( (\d+) frames with several pointers)"), 0) << summary;
    EXPECT_GT(Figure(summary, R"( (\d+) focus losses)"), 0) << summary;
    EXPECT_NE(summary.find(std::string(" ") + start.visits), std::string::npos)
        << "never on " << start.visits << ": " << summary;
    if (*start.scene == '\0') {
        // The game itself: it came back to its start screen.
        EXPECT_GE(Figure(summary, R"( (\d+) start screens,)"), 2) << summary;
        EXPECT_GT(Figure(summary, R"( (\d+) on buttons,)"), 0) << summary;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, Monkey, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<Start>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tower::testing
