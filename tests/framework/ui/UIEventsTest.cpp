/*
 * Checks that UIEvents passes pointer presses and releases on a UI element to its listeners. Relay
 * builds an image with the component on it and writes what arrives to a journal and, in step, to a
 * list of positions. The tests then script pointer input and compare the two; positions are in
 * screen pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/PointerNotification.h"
#include "framework/ui/UIEvents.h"
#include "tests/engine/ui/UiTestScene.h"

using engine::Vector2;
using tarnwick::Runtime::UI::UIEvents;

namespace {

class UIEventsTest : public testing::Test {
protected:
    UIEvents& Relay(const std::string& name, Vector2 centre) {
        auto& events = ui.ImageAt(name, centre, {100, 100}).Owner().Attach<UIEvents>();
        events.m_onPointerDown.Add([this, name](const engine::PointerNotification& data) {
            journal.push_back(name + " down");
            positions.push_back(data.position);
        });
        events.m_onPointerUp.Add([this, name](const engine::PointerNotification& data) {
            journal.push_back(name + " up");
            positions.push_back(data.position);
        });
        return events;
    }

    engine::UiTestScene ui;
    std::vector<std::string> journal;
    std::vector<Vector2> positions;
};

TEST_F(UIEventsTest, PressAndReleaseOnTheElementAreRelayedWithTheEvent) {
    Relay("left", {-150, 0});
    Relay("right", {150, 0});
    // Element offsets count from the middle of the 540 x 960 screen, so x = 270 + 150 = 420 hits
    // the right element.
    ui.Tap({420, 480});
    EXPECT_EQ(journal, (std::vector<std::string>{"right down", "right up"}));
    EXPECT_EQ(positions, (std::vector<Vector2>{{420, 480}, {420, 480}}));
}

TEST_F(UIEventsTest, TheReleaseGoesToTheElementThatTookThePressWhereverItIs) {
    Relay("button", {0, 0});
    const Vector2 screen(540, 960);
    const auto next = ui.runtime.Time().frameNumber + 1;
    ui.script.Press(next, Vector2(270, 480) / screen);
    ui.script.Move(next + 1, Vector2(20, 20) / screen);
    // The button spans 220 to 320 across, so this release at 20 is far outside it, yet the button
    // must still get it.
    ui.script.Release(next + 2, Vector2(20, 20) / screen);
    ui.runtime.RunFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"button down", "button up"}));
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[1], Vector2(20, 20));
}

TEST_F(UIEventsTest, APressBesideTheElementRelaysNothing) {
    Relay("button", {0, 0});
    ui.Tap({20, 20});
    EXPECT_TRUE(journal.empty());
}

}  // namespace
