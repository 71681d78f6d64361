/*
 * Drives the settings tab with a scripted pointer and compares the two bool settings, their
 * switches and the open state of the panel. Each test builds its own fixture, which fixes the
 * starting values, adds the tab and runs one frame; a tap then takes two frames, a press and a
 * release. Most tests read both ends, the bool objects and the parts that the tab returned, so a
 * switch that moves without its setting is noticed, and the reverse too.
 */
#include "content/ui/SettingsTab.h"

#include <gtest/gtest.h>

#include "engine/core/BuildScope.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"
#include "tests/content/ui/ScreenKit.h"

namespace content {
namespace {

// The kit is the base, so its runtime and canvas exist before the members below, which are created
// from that runtime.
struct Settings : testing::ScreenKit {
    explicit Settings(bool hapticsOn = true, bool soundOn = true) {
        // The starting values are written before the tab is added, so it is built from them and
        // not corrected by a later change.
        haptics._value = hapticsOn;
        sound._value = soundOn;
        parts = SettingsTab::Add(canvas.GetTransform(), haptics, sound);
        runtime.RunFrames(1);
    }
    engine::Vector2 At(const engine::Component& c) {
        return CentreOf(*c.FindComponent<engine::LayoutRect>());
    }
    bool Open() const { return parts.panel->IsOpen(); }
    // The word "off" beside a switch.
    static bool ShowsOff(const engine::Toggle& toggle) {
        // Depends on the word being the second child of the switch. It reads the object's own
        // flag, so a closed panel above it does not alter the answer.
        return toggle.GetTransform().Child(1).Owner().ActiveSelf();
    }

    tarnwick::Runtime::BoolObject& haptics =
        runtime.Assets().Create<tarnwick::Runtime::BoolObject>("haptics");
    tarnwick::Runtime::BoolObject& sound =
        runtime.Assets().Create<tarnwick::Runtime::BoolObject>("sound");
    SettingsTab::Parts parts;
};

TEST(SettingsTab, TheGearSitsInTheTopLeftCornerAndThePanelStartsClosed) {
    Settings s;
    EXPECT_FALSE(s.Open());
    // 130 design units a side, 30 from the corner, on a screen half the design's size.
    const engine::Vector2 gear = s.At(*s.parts.gear);
    // The side of 130 becomes 65 pixels, its half 32.5, and the margin of 30 becomes 15: the
    // centre is at (47.5, 912.5), with y counted from the bottom.
    EXPECT_FLOAT_EQ(gear.x, 15.0f + 32.5f);
    EXPECT_FLOAT_EQ(gear.y, 960.0f - 15.0f - 32.5f);
}

TEST(SettingsTab, TheGearOpensThePanelAndDoneClosesItAgainAndAgain) {
    Settings s;
    // The second round shows that closing leaves the gear and the button usable.
    for (int round = 0; round < 2; ++round) {
        s.Tap(s.At(*s.parts.gear));
        EXPECT_TRUE(s.Open()) << round;
        s.Tap(s.At(*s.parts.done));
        EXPECT_FALSE(s.Open()) << round;
    }
    EXPECT_TRUE(s.haptics.Value());
    EXPECT_TRUE(s.sound.Value());
}

TEST(SettingsTab, TappingASwitchFlipsItsSettingAndOnlyThatOne) {
    Settings s;
    s.Tap(s.At(*s.parts.gear));
    s.Tap(s.At(*s.parts.haptics));
    EXPECT_FALSE(s.haptics.Value());
    EXPECT_TRUE(s.sound.Value());
    EXPECT_FALSE(s.parts.haptics->IsSwitchedOn());
    EXPECT_TRUE(Settings::ShowsOff(*s.parts.haptics));
    s.Tap(s.At(*s.parts.sound));
    EXPECT_FALSE(s.sound.Value());
    s.Tap(s.At(*s.parts.haptics));
    EXPECT_TRUE(s.haptics.Value());
    EXPECT_FALSE(Settings::ShowsOff(*s.parts.haptics));
    EXPECT_TRUE(s.Open()) << "a switch leaves the panel open";
}

TEST(SettingsTab, SwitchesShowTheSettingsAsTheyStartAndAsTheyChangeElsewhere) {
    Settings s(false, true);
    EXPECT_FALSE(s.parts.haptics->IsSwitchedOn());
    EXPECT_TRUE(s.parts.sound->IsSwitchedOn());
    // A save read after the screen was built.
    s.haptics.SetValue(true);
    s.sound.SetValue(false);
    s.Tap(s.At(*s.parts.gear));
    EXPECT_TRUE(s.parts.haptics->IsSwitchedOn());
    EXPECT_FALSE(s.parts.sound->IsSwitchedOn());
    EXPECT_TRUE(Settings::ShowsOff(*s.parts.sound));
}

TEST(SettingsTab, TheShadeTakesPressesOutsideTheCardAndKeepsThePanelOpen) {
    Settings s;
    s.Tap(s.At(*s.parts.gear));
    // In the middle across, but only 40 pixels above the bottom edge, which is below the card.
    s.Tap({270.0f, 40.0f});
    EXPECT_TRUE(s.Open());
    EXPECT_TRUE(s.haptics.Value());
    EXPECT_TRUE(s.sound.Value());
}

TEST(SettingsTab, WhileClosedTheSwitchesCannotBeReached) {
    Settings s;
    const engine::Vector2 where = s.At(*s.parts.haptics);
    s.Tap(s.At(*s.parts.gear));
    s.Tap(s.At(*s.parts.done));
    s.Tap(where);
    EXPECT_TRUE(s.haptics.Value());
}

}  // namespace
}  // namespace content
