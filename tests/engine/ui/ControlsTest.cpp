/*
 * Drives toggles and sliders on a one-canvas test screen, through their setters and through
 * scripted taps, and checks value, look and notifications together. Tests that count notifications
 * add their listener before the first change they expect. Elements are placed from the screen's
 * centre while taps are in screen pixels, so a control at offset zero has its middle at (270,
 * 480).
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

class ControlsTest : public testing::Test {
protected:
    UiTestScene ui;
};

TEST_F(ControlsTest, ToggleNotifiesOnlyWhenItsStateChanges) {
    auto& box = ui.ImageAt("toggle", {0, 0}, {80, 80});
    auto& toggle = box.Owner().Attach<Toggle>();
    std::vector<bool> seen;
    toggle.onValueChanged.Add([&](bool on) { seen.push_back(on); });
    toggle.SetIsSwitchedOn(true);
    EXPECT_TRUE(seen.empty()) << "already on";
    toggle.SetIsSwitchedOn(false);
    toggle.SetIsSwitchedOn(false);
    // The quiet setter puts the state back to on without a notification, so the next call finds
    // nothing to change and the list keeps its single false.
    toggle.SetIsSwitchedOnQuietly(true);
    toggle.SetIsSwitchedOn(true);
    EXPECT_EQ(seen, std::vector<bool>{false});
}

TEST_F(ControlsTest, ToggleFeedingItsOwnNotificationBackStopsAfterOnePass) {
    auto& toggle = ui.ImageAt("toggle", {0, 0}, {80, 80}).Owner().Attach<Toggle>();
    int calls = 0;
    toggle.onValueChanged.Add([&](bool on) {
        ++calls;
        // This ends only if the new state is already stored when listeners run, so that the call
        // sees an unchanged value. Notifying before storing would recurse without end.
        toggle.SetIsSwitchedOn(on);
    });
    toggle.SetIsSwitchedOn(false);
    EXPECT_EQ(calls, 1);
}

TEST_F(ControlsTest, ClickingAToggleFlipsItAndShowsItsCheckMark) {
    auto& box = ui.ImageAt("toggle", {0, 0}, {80, 80});
    auto& mark = ui.ImageAt("mark", {0, 0}, {40, 40}, &box.GetTransform());
    mark.SetTakesPointer(false);
    auto& toggle = box.Owner().Attach<Toggle>();
    toggle.SetGraphic(&mark);
    int changes = 0;
    toggle.ValueChanged().Add(Delegate<void(bool)>::Lambda(this, [&](bool) { ++changes; }));
    ui.Tap({270, 480});
    EXPECT_FALSE(toggle.IsSwitchedOn());
    EXPECT_FALSE(mark.Enabled());
    toggle.SetResponsive(false);
    ui.Tap({270, 480});
    EXPECT_FALSE(toggle.IsSwitchedOn()) << "not responsive";
    EXPECT_EQ(changes, 1);
}

TEST_F(ControlsTest, SliderKeepsItsValueInRangeAndMovesItsFill) {
    auto& area = ui.Element("slider", {0, 0}, {200, 20});
    auto& slider = area.Owner().Attach<Slider>();
    auto& fill = ui.Element("fill", {0, 0}, {0, 0}, &area.GetTransform());
    slider.SetFillRect(&fill);
    slider.SetRange(0, 10);
    std::vector<float> seen;
    slider.onValueChanged.Add([&](float v) { seen.push_back(v); });
    slider.SetValue(25);
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    slider.SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
    EXPECT_FLOAT_EQ(fill.HighAnchor().x, 0.25f);
    slider.SetValue(2.5f);
    EXPECT_EQ(seen, (std::vector<float>{10, 2.5f}));
    slider.SetWholeNumbers(true);
    // The half in 2.5 goes up to 3; rounding halves to even would give 2.
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
}

TEST_F(ControlsTest, PressingASliderSetsTheValueUnderThePointer) {
    auto& area = ui.ImageAt("slider", {0, 0}, {200, 20});
    auto& slider = area.Owner().Attach<Slider>();
    // The slider spans x 170 to 370, so a tap at 320 is (320 - 170) / 200 = 0.75 along it. From
    // right to left the same point reads 0.25.
    ui.Tap({270 + 50, 480});
    EXPECT_NEAR(slider.NormalizedValue(), 0.75f, 1e-4f);
    slider.SetDirection(SliderDirection::RightToLeft);
    ui.Tap({270 + 50, 480});
    EXPECT_NEAR(slider.NormalizedValue(), 0.25f, 1e-4f);
}

}  // namespace
}  // namespace engine
