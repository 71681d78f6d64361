// The interface pieces as the game's ui scene puts them together.
#include <gtest/gtest.h>

#include "content/ui/PanelEntrance.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "framework/ui/Menu.h"
#include "framework/ui/ProgressBar.h"
#include "framework/values/EventObject.h"
#include "game/level/LevelProgress.h"
#include "tests/content/ui/InterfaceSceneKit.h"

namespace content {
namespace {

using tarnwick::Runtime::UI::Menu;
using testing::InterfaceSceneKit;

// Counts how often an event is raised. The binding keeps the address of the counter, so the
// counter has to stay alive while it is bound.
struct Counter {
    int raised = 0;
    void Raise() { ++raised; }
};
using Callback = tarnwick::Runtime::IEventBinder<>::Callback;

// The name must belong to an object of the ui scene that carries a Menu: Named throws for an
// unknown name, but the component is used without a check.
bool IsOpen(InterfaceSceneKit& ui, const char* name) {
    return ui.Named(name).FindComponent<Menu>()->IsOpen();
}

TEST(InterfaceScene, TheGearOpensTheSettingsOverTheStartScreenWithoutStartingTheLevel) {
    InterfaceSceneKit ui;
    Counter starts;
    ui.game.level.levelStartRequest->BindEvent(Callback::Of<&Counter::Raise>(&starts));
    ASSERT_TRUE(IsOpen(ui, UiNames::kStartScreen));
    // The gear lies over the start screen, which takes taps anywhere else, so a tap that fell
    // through would raise a start request.
    ui.Tap(ui.CentreOf("settings_gear"));
    EXPECT_TRUE(IsOpen(ui, "settings_panel"));
    EXPECT_EQ(starts.raised, 0) << "the gear's tap is the gear's alone";
    // The same point starts the level once the settings are closed again, so a count of 0 here
    // means that the open panel took the tap.
    ui.Tap({270.0f, 200.0f});
    EXPECT_EQ(starts.raised, 0) << "the open settings keep taps from the start screen";
    ui.Tap(ui.CentreIn("haptics", "switch"));
    EXPECT_FALSE(ui.game.hapticsOn->Value());
    ui.Tap(ui.CentreOf("done"));
    EXPECT_FALSE(IsOpen(ui, "settings_panel"));
    ui.Tap({270.0f, 200.0f});
    EXPECT_EQ(starts.raised, 1) << "the start screen answers again";
    // A callback made from the same method and object names the binding to take off. `starts` is
    // declared after `ui` and dies first, so the event must let go of it here.
    ui.game.level.levelStartRequest->UnbindEvent(Callback::Of<&Counter::Raise>(&starts));
}

TEST(InterfaceScene, ATapOnTheCountReachesTheStartScreenUnderIt) {
    InterfaceSceneKit ui;
    Counter starts;
    ui.game.level.levelStartRequest->BindEvent(Callback::Of<&Counter::Raise>(&starts));
    // The count is drawn in the start screen's area but must not take taps itself, or a player who
    // hits the number could not start.
    ui.Tap(ui.CentreOf("count"));
    EXPECT_EQ(starts.raised, 1);
    ui.game.level.levelStartRequest->UnbindEvent(Callback::Of<&Counter::Raise>(&starts));
}

TEST(InterfaceScene, TheSoundSwitchWritesTheSharedSetting) {
    InterfaceSceneKit ui;
    ui.Tap(ui.CentreOf("settings_gear"));
    // Both settings rows have a child called "switch", so the row is named first; a search of the
    // whole scene would return whichever comes first.
    ui.Tap(ui.CentreIn("sound", "switch"));
    EXPECT_FALSE(ui.game.soundOn->Value());
    // The neighbouring setting is read too, to show that the switch is tied to its own value and
    // not to both.
    EXPECT_TRUE(ui.game.hapticsOn->Value());
}

TEST(InterfaceScene, TheHudAndTheGearKeepToTheSafeArea) {
    // A notch of 60 pixels at the top.
    InterfaceSceneKit ui(engine::Rect(0.0f, 0.0f, 540.0f, 900.0f));
    engine::Vector2 corners[4];
    ui.Rect("hud").GetScreenCorners(corners);
    EXPECT_NEAR(corners[2].y, 900.0f, 0.01f);
    // The screen is half the design size: the gear's 15 pixels below the safe area are 30 design
    // units, and the progress bar's 56 are 112.
    ui.Rect("settings_gear").GetScreenCorners(corners);
    EXPECT_NEAR(corners[2].y, 900.0f - 15.0f, 0.01f);
    ui.Rect("level_progress").GetScreenCorners(corners);
    EXPECT_NEAR(corners[2].y, 900.0f - 56.0f, 0.01f);
    ui.Rect("count").GetScreenCorners(corners);
    // 140 design units below the top of the safe area.
    EXPECT_NEAR(corners[2].y, 900.0f - 70.0f, 0.01f);
    ui.Rect("settings_panel").GetScreenCorners(corners);
    EXPECT_NEAR(corners[2].y, 960.0f, 0.01f) << "the shade covers the notch too";
}

TEST(InterfaceScene, ThePanelsKeepClearOfTheBottomOfTheSafeArea) {
    // A home indicator of 40 pixels at the bottom.
    InterfaceSceneKit ui(engine::Rect(0.0f, 40.0f, 540.0f, 920.0f));
    engine::Vector2 corners[4];
    ui.game.level.levelStart->Invoke();
    // The beat is 48 frames and the entrance 21, together 69, so after the 80 frames below the
    // panel has been at rest for about 11.
    ui.game.level.levelFail->Invoke();
    // The panel comes 0.8 s after the fail; the entrance takes 0.35 s.
    ui.runtime.RunFrames(80);
    ui.RectIn(UiNames::kFailPanel, "panel_safe_area/panel").GetScreenCorners(corners);
    // 120 design units above the safe area, once the entrance is over.
    EXPECT_NEAR(corners[0].y, 40.0f + 60.0f, 0.01f);
    // The card is 450 pixels wide and centred, which leaves (540 - 450) / 2 = 45 at each side.
    EXPECT_NEAR(corners[0].x, 45.0f, 0.01f);
    EXPECT_NEAR(corners[2].y, 40.0f + 60.0f + 300.0f, 0.01f);
}

TEST(InterfaceScene, TheProgressBarFollowsTheLevelsDepth) {
    InterfaceSceneKit ui;
    auto* bar = ui.Named("level_progress").FindComponent<tarnwick::Runtime::UI::ProgressBar>();
    ASSERT_NE(bar, nullptr);
    // This value is shared with the game's code and not owned by the bar. The bar eases toward it,
    // so frames have to run before the comparison.
    game::LevelProgress::Value().SetValue(0.4f);
    ui.runtime.RunFrames(40);
    EXPECT_NEAR(bar->progress(), 0.4f, 0.01f);
    // The number the bar holds and the fill that is drawn are separate, so both are checked.
    EXPECT_NEAR(bar->_graphic->FillFraction(), 0.4f, 0.01f);
}

TEST(InterfaceScene, TheWinPanelSlidesUpAndFadesInAfterAWin) {
    InterfaceSceneKit ui;
    ui.game.level.levelStart->Invoke();
    ui.game.level.levelWin->Invoke();
    const auto& panel = ui.Rect(UiNames::kWinPanel);
    const auto& fade = *ui.Named(UiNames::kWinPanel).FindComponent<engine::OpacityGroup>();
    // The panel comes up 1.2 s after the win, once the celebration is over; the entrance takes
    // 0.35 s.
    ui.runtime.RunFrames(74);
    // The win's beat is 72 frames, so frame 74 is about two frames into the entrance: open
    // already, but neither in place nor opaque.
    EXPECT_TRUE(IsOpen(ui, UiNames::kWinPanel));
    EXPECT_LT(panel.AnchorOffset().y, 0.0f);
    // The panel's own place is at offset 0 and it starts kRise.y below that, so both bounds are
    // strict while it moves.
    EXPECT_GT(panel.AnchorOffset().y, -PanelEntrance::kRise.y);
    EXPECT_GT(fade.Alpha(), 0.0f);
    EXPECT_LT(fade.Alpha(), 1.0f);
    // 74 + 22 = 96 frames, past the end of the entrance at 72 + 21 = 93.
    ui.runtime.RunFrames(22);
    EXPECT_FLOAT_EQ(panel.AnchorOffset().y, 0.0f);
    EXPECT_FLOAT_EQ(fade.Alpha(), 1.0f);
}

TEST(InterfaceScene, TheStartWordsPulse) {
    InterfaceSceneKit ui;
    const auto& fade = *ui.Named("tap_to_play").FindComponent<engine::OpacityGroup>();
    // The kit has run 32 frames since the words came up.
    ui.runtime.RunFrames(22);
    // 32 + 22 = 54 frames after the words came up they are near their faintest; another 54 frames
    // bring them back to almost full.
    EXPECT_LT(fade.Alpha(), 0.5f);
    ui.runtime.RunFrames(54);
    EXPECT_GT(fade.Alpha(), 0.9f);
}

}  // namespace
}  // namespace content
