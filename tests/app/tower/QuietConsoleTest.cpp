/*
 * Checks how QuietConsole::IsSceneManagerLine sorts console lines by their text alone, with one
 * table of sample lines and the answer expected for each.
 */
#include "app/tower/QuietConsole.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char* text;
    bool sceneManager;
};

class SceneManagerLines : public testing::TestWithParam<LineCase> {};

TEST_P(SceneManagerLines, AreToldFromTheRest) {
    EXPECT_EQ(tower::QuietConsole::IsSceneManagerLine(GetParam().text), GetParam().sceneManager)
        << GetParam().text;
}

// The lines expected to be true carry level names, ids and counts, so the match cannot rest on one
// fixed sentence. The false ones are other console output that must not be mistaken for them.
INSTANTIATE_TEST_SUITE_P(
    Console, SceneManagerLines,
    testing::Values(
        LineCase{"level_2 scene loaded", true}, LineCase{"Scene level_1 is unloading...", true},
        LineCase{"level_1 is unloaded", true}, LineCase{"level_1 is no longer loaded", true},
        LineCase{"Level with id 3 not found", true},
        LineCase{"Level with id 1 will load once the level switch in progress ends", true},
        LineCase{"Stored level id 9 is outside the level list of 5 levels; starting "
                 "at level 0",
                 true},
        LineCase{"Multipliers: ", false}, LineCase{"Add : 4", false},
        LineCase{"analytics: design event 'game_start'", false},
        LineCase{"render: offscreen driver, GL ES context", false}));

}  // namespace
