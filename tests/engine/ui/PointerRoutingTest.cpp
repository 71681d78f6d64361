/*
 * Checks which element receives a pointer press, and in what order the notifications come. Listen
 * attaches a Recorder to an element, and the recorders of a test write "name event" lines into one
 * journal, so its order shows the routing across elements. Taps run whole frames of the runtime,
 * so the journal is complete when Tap returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/OpacityGroup.h"
#include "engine/ui/PointerReceivers.h"
#include "engine/ui/PointerRouter.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// Writes every notification it gets into a shared journal.
class Recorder final : public Component,
                       public IPointerDownReceiver,
                       public IPointerUpReceiver,
                       public IPointerClickReceiver {
public:
    // Has to be set before a pointer notification arrives, since Note writes through it; Listen
    // does this right after attaching the recorder.
    std::vector<std::string>* journal = nullptr;
    void OnPointerDown(const PointerNotification&) override { Note("down"); }
    void OnPointerUp(const PointerNotification&) override { Note("up"); }
    void OnPointerClick(const PointerNotification&) override { Note("click"); }

private:
    void Note(const char* what) { journal->push_back(Owner().Name() + " " + what); }
};

class PointerRoutingTest : public testing::Test {
protected:
    Recorder& Listen(Component& on) {
        auto& r = on.Owner().Attach<Recorder>();
        r.journal = &journal;
        return r;
    }
    Vector2 Centre(Vector2 offset = {0, 0}) { return Vector2(270, 480) + offset; }

    UiTestScene ui;
    std::vector<std::string> journal;
};

TEST_F(PointerRoutingTest, ATapGoesToTheTopmostElementOnly) {
    Listen(ui.ImageAt("back", {0, 0}, {300, 300}));
    Listen(ui.ImageAt("front", {50, 0}, {100, 100}));
    // At x 320 both images lie under the pointer: back spans 120 to 420 and front 270 to 370. The
    // second tap, at x 170, is on back alone.
    ui.Tap(Centre({50, 0}));
    EXPECT_EQ(journal, (std::vector<std::string>{"front down", "front up", "front click"}));
    journal.clear();
    ui.Tap(Centre({-100, 0}));
    EXPECT_EQ(journal, (std::vector<std::string>{"back down", "back up", "back click"}));
}

TEST_F(PointerRoutingTest, SiblingOrderDecidesWhichElementIsOnTop) {
    auto& a = ui.ImageAt("a", {0, 0}, {100, 100});
    Listen(a);
    Listen(ui.ImageAt("b", {0, 0}, {100, 100}));
    // b was made later and would be on top; moving a to the end of the sibling list reverses that.
    a.GetTransform().MakeLastSibling();
    ui.Tap(Centre());
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "a down");
}

TEST_F(PointerRoutingTest, AHigherDrawOrderCanvasIsOnTop) {
    Listen(ui.ImageAt("low", {0, 0}, {100, 100}));
    auto& overlay = SceneObject::Create("overlay");
    overlay.Attach<LayoutRect>();
    overlay.Attach<Canvas>().SetDrawOrder(5);
    Listen(ui.ImageAt("high", {0, 0}, {100, 100}, &overlay.GetTransform()));
    ui.Tap(Centre());
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "high down");
}

TEST_F(PointerRoutingTest, AChildWithoutHandlerPassesThePressToItsParent) {
    auto& button = ui.ImageAt("button", {0, 0}, {200, 100});
    Listen(button);
    ui.ImageAt("icon", {0, 0}, {50, 50}, &button.GetTransform());
    ui.Tap(Centre());
    EXPECT_EQ(journal, (std::vector<std::string>{"button down", "button up", "button click"}));
}

TEST_F(PointerRoutingTest, ReleasingElsewhereSendsUpToThePressedElementButNoClick) {
    Listen(ui.ImageAt("a", {-100, 0}, {100, 100}));
    Listen(ui.ImageAt("b", {100, 0}, {100, 100}));
    // The script takes positions as fractions of the screen and is keyed by frame number, so
    // press, move and release fill the next three frames, which RunFrames(3) then plays.
    const auto next = ui.runtime.Time().frameNumber + 1;
    ui.script.Press(next, Centre({-100, 0}) / Vector2(540, 960));
    ui.script.Move(next + 1, Centre({100, 0}) / Vector2(540, 960));
    ui.script.Release(next + 2, Centre({100, 0}) / Vector2(540, 960));
    ui.runtime.RunFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a down", "a up"}));
}

TEST_F(PointerRoutingTest, ElementsThatLetThePointerThroughAreSkipped) {
    Listen(ui.ImageAt("back", {0, 0}, {300, 300}));
    // This element and the two after it are later siblings of back and cover the tap point, so
    // each would take the press if it were not skipped for its own reason: not a pointer target,
    // in a group that does not block, or inactive.
    auto& ghost = ui.ImageAt("ghost", {0, 0}, {100, 100});
    Listen(ghost);
    ghost.SetTakesPointer(false);
    auto& hiddenPanel = ui.ImageAt("panel", {0, 0}, {100, 100});
    Listen(hiddenPanel);
    hiddenPanel.Owner().Attach<OpacityGroup>().SetBlocksPointer(false);
    auto& inactive = ui.ImageAt("inactive", {0, 0}, {100, 100});
    Listen(inactive);
    inactive.Owner().SetActive(false);
    ui.Tap(Centre());
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "back down");
}

TEST_F(PointerRoutingTest, TellsWhetherThePointerIsOverAnElement) {
    ui.ImageAt("box", {0, 0}, {100, 100});
    const auto next = ui.runtime.Time().frameNumber + 1;
    ui.script.Move(next, Centre() / Vector2(540, 960));
    ui.runtime.RunFrames(1);
    ASSERT_NE(PointerRouter::Current(), nullptr);
    EXPECT_TRUE(PointerRouter::Current()->IsPointerOverElement());
    // In pixels this is (27, 48), well outside the box, which spans 220 to 320 by 430 to 530.
    ui.script.Move(next + 1, Vector2(0.05f, 0.05f));
    ui.runtime.RunFrames(1);
    EXPECT_FALSE(PointerRouter::Current()->IsPointerOverElement());
}

TEST_F(PointerRoutingTest, TurnedElementsAreHitWhereTheyAreDrawn) {
    auto& bar = ui.ImageAt("bar", {0, 0}, {300, 20});
    Listen(bar);
    // Turned upright, the bar covers 20 by 300 pixels about the centre: 120 up is within its
    // half-length of 150, and 120 to the right is beyond its half-width of 10. Testing against the
    // unturned rectangle would swap the two results.
    bar.GetTransform().SetLocalRotation(EulerDegrees({0, 0, 90}));
    ui.Tap(Centre({0, 120}));
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "bar down");
    journal.clear();
    ui.Tap(Centre({120, 0}));
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace engine
