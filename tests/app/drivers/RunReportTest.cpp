/*
 * Checks the report of a run's levels as exact JSON text, then as a file on disk, and compares its
 * wording with the one-line summary of a level. Hand-built records stand for the played levels, so
 * no game has to run.
 */
#include "app/drivers/RunReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/app/tower/ScratchFolder.h"

namespace {

using tower::RunMonitor;

std::vector<RunMonitor::LevelRecord> TwoLevels() {
    RunMonitor::LevelRecord won;
    won.levelId = 0;
    won.level = 1;
    won.seed = 42;
    won.result = RunMonitor::Result::Won;
    won.count = 488;
    won.gates = 26;
    // More decimals than the report keeps: it writes 55.433, while 4.25 below gets no padding
    // zeros.
    won.seconds = 55.43333333;
    won.frames = 3415;
    RunMonitor::LevelRecord failed;
    failed.levelId = 1;
    failed.level = 2;
    failed.seed = -7;
    failed.result = RunMonitor::Result::Failed;
    // What the count was when the player fell is not what reached the truck.
    failed.count = 12;
    failed.gates = 3;
    failed.seconds = 4.25;
    failed.frames = 300;
    return {won, failed};
}

TEST(RunReport, OneEntryPerLevelInOrderWithItsFields) {
    // The whole text is compared, so key order, indentation and the final newline are part of the
    // format.
    EXPECT_EQ(tower::RunReport::ToJson(TwoLevels()), R"({
  "levels": [
    {
      "level_id": 0,
      "level": 1,
      "seed": 42,
      "result": "won",
      "count": 488,
      "gates": 26,
      "game_time": 55.433,
      "frames": 3415
    },
    {
      "level_id": 1,
      "level": 2,
      "seed": -7,
      "result": "failed",
      "count": 0,
      "gates": 3,
      "game_time": 4.25,
      "frames": 300
    }
  ]
}
)");
    // A run without records still gives a complete document, with the empty list on one line.
    EXPECT_EQ(tower::RunReport::ToJson({}), "{\n  \"levels\": []\n}\n");
}

TEST(RunReport, IsWrittenToItsFileOrTheFailureNamesIt) {
    tower::testing::ScratchFolder folder("run-report");
    const std::string path = (folder.Path() / "r.json").string();
    tower::RunReport::Write(path, TwoLevels());
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), tower::RunReport::ToJson(TwoLevels()));
    try {
        // The parent folder does not exist, and Write is expected to throw rather than create it.
        tower::RunReport::Write((folder.Path() / "no/such/folder/r.json").string(), TwoLevels());
        FAIL() << "an unwritable report was taken as written";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no/such/folder/r.json"), std::string::npos);
    }
    // A link at the report's name is refused, its target untouched.
    const std::string victim = (folder.Path() / "victim").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // link is tried.
    std::ofstream(victim) << "keep";
    // The link leads to an existing file, so a write that followed it would replace "keep".
    std::filesystem::create_symlink(victim, folder.Path() / "link.json");
    EXPECT_THROW(tower::RunReport::Write((folder.Path() / "link.json").string(), TwoLevels()),
                 std::runtime_error);
    std::ifstream kept(victim);
    std::stringstream held;
    held << kept.rdbuf();
    EXPECT_EQ(held.str(), "keep");
}

// A level the run cut short was neither won nor lost: the line and the report agree.
TEST(RunReport, TheSummaryLineReadsAnUnfinishedLevelAsUnfinished) {
    // The result is left at its default, which must read as unfinished. The count of 50 is set to
    // show that the summary still gives 0.
    RunMonitor::LevelRecord running;
    running.level = 4;
    running.seed = 2027;
    running.count = 50;
    running.gates = 2;
    // The nearest binary value lies just below 1.005, so two decimals give 1.00 and not 1.01.
    running.seconds = 1.005;
    EXPECT_EQ(running.Summary(),
              "level 4 seed 2027: unfinished, count 0 at the finish, 2 gates, 1.00 s game time");
    EXPECT_NE(tower::RunReport::ToJson({running}).find("\"result\": \"unfinished\""),
              std::string::npos);
}

}  // namespace
