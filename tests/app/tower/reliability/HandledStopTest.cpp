// The program as a user or a service manager stops it, and as a hostile data folder or an
// unwritable output meets it: a handled stop saves and exits 0, nothing in the data folder makes
// it wait, and an output that cannot be written makes the run fail.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/tower/ScratchFolder.h"
#include "tests/app/tower/reliability/ChildProcess.h"

namespace tower::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Stop {
    const char* name;
    int signal;
};

class HandledStopTest : public ::testing::TestWithParam<Stop> {};

// Sent once the first level is over, while the run has many to go: the game leaves through its
// quit path, so the progress it made is saved, and the stop is not a failure.
TEST_P(HandledStopTest, SavesAndExitsZero) {
    ScratchFolder data(std::string("stop-") + GetParam().name);
    const std::string errors = data / "stderr";
    ChildProcess game(TOWER_PROGRAM,
                      {"--headless", "--autoplay", "--levels", "1000", "--seed", "42", "--data-dir",
                       (data.Path() / "data").string()},
                      errors);
    const auto first = game.ReadLine(120s);
    ASSERT_TRUE(first) << "no level ended";
    ASSERT_EQ(first->rfind("level 1 seed 42: ", 0), 0u) << *first;
    ASSERT_EQ(::kill(game.Pid(), GetParam().signal), 0);
    ASSERT_TRUE(game.ReadToEnd(60s)) << "the stop did not end the run";
    const int status = game.Wait();
    EXPECT_TRUE(ExitedWith(status, 0)) << DescribeStatus(status);
    EXPECT_TRUE(fs::is_regular_file(data.Path() / "data/saves/save/progress.save"));
    EXPECT_TRUE(fs::is_regular_file(data.Path() / "data/saves/save/settings.save"));
    EXPECT_TRUE(LinesStarting(errors, "[error]").empty());
    EXPECT_TRUE(LinesStarting(errors, "tower: ").empty()) << "a stop is no failure";
}

INSTANTIATE_TEST_SUITE_P(Signals, HandledStopTest,
                         ::testing::Values(Stop{"SIGTERM", SIGTERM}, Stop{"SIGINT", SIGINT},
                                           Stop{"SIGHUP", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pipe at the analytics file's name once made the game wait at start for a writer that never
// came, deaf to SIGTERM; now the file is refused with one error line and the level is played.
TEST(HostileDataFolder, APipeAtTheAnalyticsFileDoesNotStopTheGame) {
    ScratchFolder data("analytics-pipe");
    fs::create_directories(data.Path() / "data");
    ASSERT_EQ(::mkfifo((data.Path() / "data/analytics.jsonl").c_str(), 0600), 0);
    const std::string errors = data / "stderr";
    ChildProcess game(
        TOWER_PROGRAM,
        {"--headless", "--autoplay", "--seed", "42", "--data-dir", (data.Path() / "data").string()},
        errors);
    ASSERT_TRUE(game.ReadToEnd(120s)) << "the game hangs";
    const int status = game.Wait();
    EXPECT_TRUE(ExitedWith(status, 0)) << DescribeStatus(status);
    ASSERT_EQ(game.Lines().size(), 1u);
    EXPECT_EQ(game.Lines()[0].rfind("level 1 seed 42: won", 0), 0u) << game.Lines()[0];
    const std::vector<std::string> lines = LinesStarting(errors, "[error]");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("analytics.jsonl is a pipe, not a regular file"), std::string::npos)
        << lines[0];
}

struct Output {
    const char* name;
    std::vector<std::string> options;
    const char* says;
};

class UnwritableOutputTest : public ::testing::TestWithParam<Output> {};

// An output asked for and not written is a failed run, told in a line, not an error line in a
// run that says it went well.
TEST_P(UnwritableOutputTest, FailsTheRun) {
    ScratchFolder data(std::string("output-") + GetParam().name);
    std::ofstream(data / "file") << "in the way";
    fs::create_symlink(data / "file", data.Path() / "link.wav");
    std::vector<std::string> args = {"--headless", "--scene", "level",      "--frames",   "30",
                                     "--seed",     "42",      "--data-dir", data / "data"};
    for (const std::string& option : GetParam().options)
        args.push_back(option.starts_with("@") ? data / option.substr(1) : option);
    const std::string errors = data / "stderr";
    ChildProcess game(TOWER_PROGRAM, args, errors);
    ASSERT_TRUE(game.ReadToEnd(120s));
    const int status = game.Wait();
    EXPECT_TRUE(ExitedWith(status, 1)) << DescribeStatus(status);
    const std::vector<std::string> told = LinesStarting(errors, "tower: ");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(GetParam().says), std::string::npos) << told[0];
    std::ifstream kept(data / "file");
    std::string held;
    std::getline(kept, held);
    EXPECT_EQ(held, "in the way");
}

INSTANTIATE_TEST_SUITE_P(Outputs, UnwritableOutputTest,
                         ::testing::Values(Output{"screenshot_folder",
                                                  {"--screenshot", "@file/shots"},
                                                  "cannot make the screenshot folder"},
                                           Output{"audio_out",
                                                  {"--audio-out", "@link.wav"},
                                                  "link.wav is a link, not a regular file"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tower::testing
