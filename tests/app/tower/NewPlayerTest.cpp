// The game as a new player meets it, played in-process: someone who only taps, and someone who
// pauses in the middle of a level.
#include <gtest/gtest.h>

#include "game/platforms/FinishPlatform.h"

#include "game/platforms/StartPlatform.h"

#include "game/platforms/Platform.h"

#include <string>
#include <vector>

#include "app/drivers/PlayedLevel.h"
#include "content/shared/GameAssets.h"
#include "content/ui/UiScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "framework/ui/Tab.h"
#include "game/player/Player.h"
#include "tests/app/tower/BotRun.h"

namespace {

using tower::testing::BotRun;

engine::SceneObject* Search(engine::SceneObject& object, const std::string& name) {
    if (object.Name() == name) return &object;
    for (int i = 0; i < object.GetTransform().ChildCount(); ++i)
        if (engine::SceneObject* found = Search(object.GetTransform().Child(i).Owner(), name))
            return found;
    return nullptr;
}

engine::SceneObject& InUi(BotRun& run, const std::string& name) {
    for (engine::SceneObject* root :
         run.runtime.GetScenes().FindScene(content::kUiScene)->RootObjects())
        if (engine::SceneObject* found = Search(*root, name)) return *found;
    throw std::runtime_error("no " + name);
}

std::string CountShown(BotRun& run) {
    std::vector<engine::Label*> labels;
    for (engine::SceneObject* root :
         run.runtime.GetScenes().FindScene(content::kUiScene)->RootObjects())
        if (root->Name() == "count_ui") root->FindComponentsInSubtree(labels);
    return labels.back()->Text();
}

game::Player* PlayerOf(BotRun& run) {
    std::vector<game::Player*> players;
    for (engine::SceneObject* root : tower::PlayedLevel::Find(run.runtime)->RootObjects())
        root->FindComponentsInSubtree(players);
    return players.empty() ? nullptr : players.front();
}

// A player who taps and never drags: the crowd falls straight and a ring takes it (the first
// level's rings take 1 each, so here they are made to take 100). The game shows the lesson all
// the while, then the zero, the burst's beat and the cause.
TEST(NewPlayer, WhoOnlyTapsSeesTheLessonThenLearnsWhatTookTheCrowd) {
    BotRun run(42);
    // The bot only lends its pointer here.
    run.runtime.RemoveSystem(*run.bot);
    const content::GameAssets game = content::GameAssets::Get();
    int fails = 0;
    game.level.levelFail->BindEvent(tarnwick::Runtime::EventObject<>::Callback::Lambda(
        game.level.levelFail, [&fails] { ++fails; }));
    for (int i = 0; i < 600 && !run.Generated(); ++i) run.runtime.RunFrames(1);
    for (engine::SceneObject* root : tower::PlayedLevel::Find(run.runtime)->RootObjects())
        for (game::Platform* ring : root->FindComponentsInSubtree<game::Platform>())
            if (!ring->HasModifier<game::StartPlatform>() &&
                !ring->HasModifier<game::FinishPlatform>())
                ring->SetNumber(100);
    run.runtime.RunFrames(30);
    const std::int64_t frame = run.runtime.Time().frameNumber;
    run.bot->Source().Press(frame + 1, {0.5f, 0.5f});
    run.bot->Source().Release(frame + 2, {0.5f, 0.5f});
    run.runtime.RunFrames(60);
    EXPECT_TRUE(InUi(run, "drag_lesson").IsActiveInTree());
    for (int i = 0; i < 60 * 60 && fails == 0; ++i) run.runtime.RunFrames(1);
    ASSERT_EQ(fails, 1);
    EXPECT_FALSE(game.dragTaught->Value());
    EXPECT_EQ(CountShown(run), "\u00d70");
    const game::Player::Fatality& cause = PlayerOf(run)->CauseOfDeath();
    ASSERT_TRUE(cause.element);
    EXPECT_GT(cause.countBefore, 0);
    EXPECT_LE(cause.countAfter, 0);
    // The beat: the panel waits while the burst is seen.
    run.runtime.RunFrames(40);
    EXPECT_FALSE(InUi(run, content::UiNames::kFailPanel).IsActiveInTree());
    run.runtime.RunFrames(20);
    ASSERT_TRUE(InUi(run, content::UiNames::kFailPanel).IsActiveInTree());
    const std::string hint =
        InUi(run, content::UiNames::kFailHint).FindComponent<engine::Label>()->Text();
    EXPECT_EQ(hint, "The ring \u2212" + std::to_string(cause.element->Number()) +
                        " left nothing of your " + std::to_string(cause.countBefore));
}

// The gear in the middle of a level stops everything, the bot included, and the level goes on
// from where it stood once the settings close.
TEST(NewPlayer, APauseInTheMiddleOfALevelHoldsEverythingUntilTheSettingsClose) {
    BotRun run(42);
    for (int i = 0; i < 1500; ++i) run.runtime.RunFrames(1);
    game::Player* player = PlayerOf(run);
    ASSERT_NE(player, nullptr);
    InUi(run, "settings_gear").FindComponent<tarnwick::Runtime::UI::Tab>()->Open();
    run.runtime.RunFrames(1);
    const engine::Vector3 at = player->GetTransform().Position();
    const double time = run.runtime.Time().time;
    run.runtime.RunFrames(300);
    EXPECT_EQ(player->GetTransform().Position(), at);
    EXPECT_EQ(run.runtime.Time().time, time);
    EXPECT_FALSE(run.monitor->Done());
    InUi(run, "done").FindComponent<tarnwick::Runtime::UI::Tab>()->Open();
    const std::string summary = run.Play();
    EXPECT_EQ(summary.rfind("level 1 seed 42: won, count ", 0), 0u) << summary;
    EXPECT_TRUE(run.log->Texts(engine::LogLevel::Error).empty());
}

}  // namespace
