/*
 * Plays the interface scene through taps, keys and application events, and checks when the game is
 * paused, what the settings card says and when a quit is requested. Invoking levelStart moves a
 * test from the start screen into play, and that decides what the gear and the Back key mean. The
 * helpers read the state back from the scene by object name and path.
 */
#include "game/ui/PauseControl.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Label.h"
#include "framework/ui/Menu.h"
#include "tests/content/ui/InterfaceSceneKit.h"

namespace game {
namespace {

using content::testing::InterfaceSceneKit;

bool SettingsOpen(InterfaceSceneKit& ui) {
    return ui.Named("settings_panel").FindComponent<tarnwick::Runtime::UI::Menu>()->IsOpen();
}
// The title is looked up by its path below the panel, and each step of the chain is dereferenced
// unchecked, so renaming an object on that path breaks the tests that call this.
std::string Title(InterfaceSceneKit& ui) {
    return ui.Named("settings_panel")
        .GetTransform()
        .Find("card/title/text")
        ->Owner()
        .FindComponent<engine::Label>()
        ->Text();
}
// Both signs must agree: the clock rate at zero and the shared `paused` value set. As a result, a
// false answer means that at least one of them is off, which is why the gear test also checks that
// the rate is back at 1.
bool Stopped(InterfaceSceneKit& ui) {
    return ui.runtime.Time().clockRate == 0.0f && ui.game.paused->Value();
}

TEST(PauseControl, TheGearStopsTheGameClockUntilTheSettingsClose) {
    InterfaceSceneKit ui;
    ui.game.level.levelStart->Invoke();
    ui.Tap(ui.CentreOf("settings_gear"));
    ASSERT_TRUE(SettingsOpen(ui));
    // Read after the gear was tapped, so the sixty frames are measured against a clock that should
    // already stand.
    const double before = ui.runtime.Time().time;
    EXPECT_TRUE(Stopped(ui));
    EXPECT_EQ(Title(ui), PauseControl::kPausedTitle);
    ui.runtime.RunFrames(60);
    EXPECT_NEAR(ui.runtime.Time().time, before, 1e-6) << "game time stood";
    ui.Tap(ui.CentreIn("settings_panel", "card/done"));
    EXPECT_FALSE(SettingsOpen(ui));
    EXPECT_FALSE(Stopped(ui));
    EXPECT_EQ(ui.runtime.Time().clockRate, 1.0f);
}

TEST(PauseControl, OnTheStartScreenTheCardIsTheSettings) {
    InterfaceSceneKit ui;
    // levelStart has not been invoked, so the same gear opens the same card under the other title.
    ui.Tap(ui.CentreOf("settings_gear"));
    EXPECT_EQ(Title(ui), PauseControl::kSettingsTitle);
}

struct BackCase {
    const char* name;
    engine::KeyCode key;
};

class BackKey : public ::testing::TestWithParam<BackCase> {};

// Escape on a desktop and Back on a phone: open the pause while playing, close it again, and
// quit from the start screen.
TEST_P(BackKey, OpensThePauseClosesWhatIsOpenAndQuitsFromTheStartScreen) {
    {
        // A fresh scene for each part keeps this quit request from being seen by the checks that
        // expect none.
        InterfaceSceneKit ui;
        ui.Key(GetParam().key);
        EXPECT_TRUE(ui.runtime.QuitRequested()) << "the start screen's Back quits";
    }
    {
        InterfaceSceneKit playing;
        playing.game.level.levelStart->Invoke();
        playing.Key(GetParam().key);
        EXPECT_TRUE(SettingsOpen(playing));
        EXPECT_TRUE(Stopped(playing));
        // The same key now closes the card and resumes play. It must not also count as a quit.
        playing.Key(GetParam().key);
        EXPECT_FALSE(SettingsOpen(playing));
        EXPECT_FALSE(Stopped(playing));
        EXPECT_FALSE(playing.runtime.QuitRequested());
    }
    // Settings opened from the start screen close first; only then does Back quit.
    InterfaceSceneKit settings;
    settings.Tap(settings.CentreOf("settings_gear"));
    settings.Key(GetParam().key);
    EXPECT_FALSE(SettingsOpen(settings));
    EXPECT_FALSE(settings.runtime.QuitRequested());
    settings.Key(GetParam().key);
    EXPECT_TRUE(settings.runtime.QuitRequested());
}

// The last argument names the instances after the case, which makes a failure read as "escape" or
// "back" instead of an index.
INSTANTIATE_TEST_SUITE_P(Keys, BackKey,
                         ::testing::Values(BackCase{"escape", engine::Keys::Escape},
                                           BackCase{"back", engine::Keys::Back}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PauseControl, LosingFocusPausesUntilItComesBack) {
    InterfaceSceneKit ui;
    ui.game.level.levelStart->Invoke();
    // Losing focus stops the game without opening the card, so regaining it is enough to resume.
    ui.runtime.SendApplicationFocus(false);
    EXPECT_TRUE(Stopped(ui));
    EXPECT_FALSE(SettingsOpen(ui)) << "nothing to close on the way back";
    ui.runtime.SendApplicationFocus(true);
    EXPECT_FALSE(Stopped(ui));
    // Sent to the background with the settings open: back in front, they still hold the game.
    ui.Tap(ui.CentreOf("settings_gear"));
    // There are two reasons to be stopped here, the background and the open card. Coming back to
    // the front removes the first, and the second must still hold.
    ui.runtime.SendApplicationPause(true);
    ui.runtime.SendApplicationPause(false);
    EXPECT_TRUE(Stopped(ui));
}

}  // namespace
}  // namespace game
