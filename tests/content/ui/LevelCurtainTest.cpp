/*
 * Checks the curtain that hides the ui scene while a level is built. It opens only when a level
 * load has been announced through afterLevelLoad and levelGenerated is true, and then fades for
 * 0.3 s. A retry request closes it at once and makes it wait for the next load, even though the
 * old tower still stands. The tests raise these events by hand in the order a level load would.
 */
#include "content/ui/LevelCurtain.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/level/LevelProgress.h"
#include "tests/content/ui/InterfaceSceneKit.h"

namespace content {
namespace {

using testing::InterfaceSceneKit;

LevelCurtain& CurtainOf(InterfaceSceneKit& ui) {
    return *ui.Named("curtain").FindComponent<LevelCurtain>();
}

// The lambda keeps a reference to `counter`, which must outlive any start request. The returned
// number is the count at the moment of binding; later requests show only in `counter`.
int StartRequests(InterfaceSceneKit& ui, int& counter) {
    ui.game.level.levelStartRequest->BindEvent(tarnwick::Runtime::EventObject<>::Callback::Lambda(
        ui.game.level.levelStartRequest, [&counter] { ++counter; }));
    return counter;
}

TEST(LevelCurtain, CoversTheScreenAndTakesNoStartUntilTheFirstTowerStands) {
    InterfaceSceneKit ui(std::nullopt, false);
    int starts = 0;
    StartRequests(ui, starts);
    LevelCurtain& curtain = CurtainOf(ui);
    EXPECT_EQ(curtain.Opacity(), 1.0f);
    ui.Tap({270.0f, 480.0f});
    // The level is in, its tower not yet built.
    ui.game.level.levelGenerated->SetValue(false);
    ui.game.afterLevelLoad->Invoke();
    ui.runtime.RunFrames(30);
    ui.Tap({270.0f, 480.0f});
    EXPECT_EQ(curtain.Opacity(), 1.0f);
    EXPECT_FALSE(curtain.Ready());
    EXPECT_EQ(starts, 0) << "a tap during the build starts nothing";
    ui.game.level.levelGenerated->SetValue(true);
    // Two frames are enough for the curtain to notice the tower and begin to fade: it reports
    // ready while it is still partly visible.
    ui.runtime.RunFrames(2);
    EXPECT_TRUE(curtain.Ready());
    EXPECT_GT(curtain.Opacity(), 0.0f);
    EXPECT_LT(curtain.Opacity(), 1.0f);
    // 0.3 s of fade.
    ui.runtime.RunFrames(18);
    EXPECT_EQ(curtain.Opacity(), 0.0f);
    ui.Tap({270.0f, 480.0f});
    EXPECT_EQ(starts, 1);
}

TEST(LevelCurtain, ARequestCoversAtOnceEmptiesTheProgressAndWaitsForTheNextLevel) {
    InterfaceSceneKit ui;
    LevelCurtain& curtain = CurtainOf(ui);
    ASSERT_EQ(curtain.Opacity(), 0.0f);
    game::LevelProgress::Value().SetValue(0.7f);
    // The bar needs time to ease up, because a bar that is still empty could not show that the
    // request empties it.
    ui.runtime.RunFrames(60);
    auto& bar = *ui.Named("level_progress").FindComponent<tarnwick::Runtime::UI::ProgressBar>();
    ASSERT_GT(bar.progress(), 0.6f);
    ui.game.retryRequest->Invoke();
    // No frame has run since the request, so the cover, the shared progress and the bar's own
    // value must all change within the event itself.
    EXPECT_EQ(curtain.Opacity(), 1.0f);
    EXPECT_EQ(game::LevelProgress::Value().Value(), 0.0f);
    EXPECT_EQ(bar.progress(), 0.0f) << "no easing back from the old level's fill";
    // The old level's tower still stands: that is no reason to open.
    ui.runtime.RunFrames(30);
    EXPECT_EQ(curtain.Opacity(), 1.0f);
    // The flag goes down and up again around the load, as it does when a new tower replaces the
    // old one.
    ui.game.level.levelGenerated->SetValue(false);
    ui.game.afterLevelLoad->Invoke();
    ui.game.level.levelGenerated->SetValue(true);
    ui.runtime.RunFrames(20);
    EXPECT_EQ(curtain.Opacity(), 0.0f);
    EXPECT_EQ(bar.progress(), 0.0f);
}

TEST(LevelCurtain, OpensInAPauseToo) {
    InterfaceSceneKit ui(std::nullopt, false);
    ui.runtime.SetClockRate(0.0f);
    // This runs 30 frames at a clock rate of zero. The 18 frames of fade can finish only on time
    // that the pause does not stop.
    ui.BringInLevel();
    EXPECT_EQ(CurtainOf(ui).Opacity(), 0.0f);
    ui.runtime.SetClockRate(1.0f);
}

}  // namespace
}  // namespace content
