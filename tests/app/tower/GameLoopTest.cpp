/*
 * Plays the whole game in-process with the bot and checks what happened and in what order. A
 * journal gathers filtered log lines and level-flow events into one list, while the run's monitor
 * records how each level ended; the tests compare both with exact expected values. The journal is
 * attached once the run is built and detached before it is torn down, so it holds only what
 * happens in between. The exact figures rest on one seed always giving the same play, which a test
 * of its own checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/drivers/RunReport.h"
#include "app/tower/QuietConsole.h"
#include "content/shared/GameAssets.h"
#include "engine/services/Log.h"
#include "game/platforms/Platform.h"
#include "game/platforms/StartPlatform.h"
#include "tests/app/tower/BotRun.h"

namespace {

using tower::RunMonitor;
using tower::testing::BotRun;
using Texts = std::vector<std::string>;

// The scene manager's and the analytics' lines, and the level-flow events, in the order they
// happen.
class Journal final : public engine::LogSink {
public:
    // Warnings and errors are kept whatever their source, so an unexpected one breaks the exact
    // list comparisons below.
    void Write(engine::LogLevel level, std::string_view text) override {
        if (tower::QuietConsole::IsSceneManagerLine(text) || text.starts_with("analytics: ") ||
            level != engine::LogLevel::Info)
            lines.emplace_back(text);
    }
    // The name is captured by copy because the callback runs long after this call has returned.
    void Note(tarnwick::Runtime::EventObject<>& event, std::string name) {
        event.BindEvent(tarnwick::Runtime::EventObject<>::Callback::Lambda(
            &event, [this, name] { lines.push_back(name); }));
    }
    Texts lines;
};

struct JournaledRun {
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    BotRun run;

    // The run is built before the sink is added, so lines logged by the BotRun constructor are not
    // in the journal.
    explicit JournaledRun(int levels) : run(42, 1, levels) {
        engine::Log::AddSink(journal);
        const content::GameAssets game = content::GameAssets::Get();
        journal->Note(*game.afterLevelLoad, "after level load");
        journal->Note(*game.nextLevelRequest, "next pressed");
        journal->Note(*game.retryRequest, "retry pressed");
        journal->Note(*game.afterLevelCompleted, "level completed");
    }
    // This body runs before the members are destroyed, so the unloading done by BotRun's shutdown
    // is not journaled.
    ~JournaledRun() { engine::Log::RemoveSink(journal); }
};

TEST(GameLoop, ThreeLevelsThroughTheStartScreenAndThePanels) {
    JournaledRun game(3);
    // A person's run has no count of levels: its monitor keeps watching.
    RunMonitor open(game.run.runtime, 0);
    game.run.runtime.AddSystem(open);
    game.run.Play();
    // The monitor is a local that dies before the runtime does, so it has to be taken out of the
    // runtime first.
    game.run.runtime.RemoveSystem(open);
    // Play also returns when its frames run out, here 3 * 10800 = 32400, so its return alone does
    // not prove that the levels were finished.
    ASSERT_TRUE(game.run.monitor->Done());
    EXPECT_EQ(open.Records().size(), 3u);
    EXPECT_FALSE(open.Done());
    EXPECT_EQ(game.journal->lines,
              (Texts{
                  "ui scene loaded",
                  "analytics: design event 'game_start'",
                  "level_1 scene loaded",
                  "after level load",
                  "analytics: progression event start 'level_start' 'level_1'",
                  "analytics: progression event complete 'level_win' 'level_1'",
                  "level completed",
                  "next pressed",
                  "Scene level_1 is unloading...",
                  "level_1 is unloaded",
                  "level_2 scene loaded",
                  "after level load",
                  "analytics: progression event start 'level_start' 'level_2'",
                  "analytics: progression event complete 'level_win' 'level_2'",
                  "level completed",
                  "next pressed",
                  "Scene level_2 is unloading...",
                  "level_2 is unloaded",
                  "level_3 scene loaded",
                  "after level load",
                  "analytics: progression event start 'level_start' 'level_3'",
                  "analytics: progression event complete 'level_win' 'level_3'",
                  "level completed",
              }));
    Texts summaries;
    for (const RunMonitor::LevelRecord& level : game.run.monitor->Records())
        summaries.push_back(level.Summary());
    // Only the first level shows the seed given to the run. The exact counts and times make any
    // change to level generation, physics or the bot's style of play show up here.
    EXPECT_EQ(summaries,
              (Texts{"level 1 seed 42: won, count 499 at the finish, 14 gates, 30.38 s game time",
                     "level 2 seed 7: won, count 493 at the finish, 18 gates, 37.52 s game time",
                     "level 3 seed 1234: won, count 499 at the finish, 15 gates, 33.43 s game "
                     "time"}));
    // BotRun set this to level - 1 = 0 at the start, so the three wins alone account for the 3.
    EXPECT_EQ(content::GameAssets::Get().levelsCompleted->Value(), 3);
    EXPECT_EQ(game.run.bot->Presses(), 2) << "the last panel stays up as the run ends";
}

// Each run has its own block, so the first is shut down before the second sets the shared game
// assets and the atmosphere again.
TEST(GameLoop, TwoRunsWriteTheSameReport) {
    std::string first, second;
    {
        BotRun run(42, 1, 3);
        run.Play();
        first = tower::RunReport::ToJson(run.monitor->Records());
    }
    {
        BotRun run(42, 1, 3);
        run.Play();
        second = tower::RunReport::ToJson(run.monitor->Records());
    }
    EXPECT_EQ(first, second);
    // Two equally incomplete reports would also match; seed 1234 belongs to the third level, so
    // finding it shows that the reports reach that far.
    EXPECT_NE(first.find("\"seed\": 1234"), std::string::npos) << first;
}

// Every ring of the first tower takes more than any count: the level fails on the first ring,
// the bot presses retry, and the same level, built afresh, is played again.
TEST(GameLoop, AFailedLevelIsPlayedAgainAfterRetry) {
    // The failed attempt counts as a played level, so two levels here means the failure and its
    // retry.
    JournaledRun game(2);
    game.run.WaitForTheTower([&] {
        std::vector<game::Platform*> rings;
        for (engine::SceneObject* root : tower::PlayedLevel::Find(game.run.runtime)->RootObjects())
            root->FindComponentsInSubtree(rings);
        // The start platform keeps its number. A million is far beyond the counts of about 500
        // that a won level ends with.
        for (game::Platform* ring : rings)
            if (!ring->HasModifier<game::StartPlatform>()) ring->SetNumber(1000000);
    });
    game.run.Play();
    ASSERT_TRUE(game.run.monitor->Done());
    const std::vector<RunMonitor::LevelRecord>& levels = game.run.monitor->Records();
    // The indexing below needs both records, hence an assertion that stops the test.
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].result, RunMonitor::Result::Failed);
    // Level ids count from 0, so this is level_1 again: a failure does not move the game on.
    EXPECT_EQ(levels[1].levelId, 0);
    EXPECT_EQ(levels[1].Summary(),
              "level 1 seed 42: won, count 499 at the finish, 14 gates, 30.38 s game time");
    const Texts& lines = game.journal->lines;
    // Skips the opening five lines, from the interface loading to the first level_start, which the
    // three-level test already spells out.
    const Texts afterFail(lines.begin() + 5, lines.end());
    EXPECT_EQ(afterFail, (Texts{
                             "analytics: progression event fail 'level_fail' 'level_1'",
                             "retry pressed",
                             "Scene level_1 is unloading...",
                             "level_1 is unloaded",
                             "level_1 scene loaded",
                             "after level load",
                             "analytics: progression event start 'level_start' 'level_1'",
                             "analytics: progression event complete 'level_win' 'level_1'",
                             "level completed",
                         }));
    EXPECT_EQ(content::GameAssets::Get().levelsCompleted->Value(), 1);
}

}  // namespace
