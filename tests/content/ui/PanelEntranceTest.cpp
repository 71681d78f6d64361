/*
 * Checks the entrance of a result panel: whenever its menu opens, the panel is put below its place
 * and made transparent, then slides up and fades in for 0.35 s. The fixture builds a win and a
 * fail panel in one menu group, and the tests open and close them, run frames and read the height
 * and opacity. Resets happen inside Open, so they are visible before the next frame; movement
 * needs frames.
 */
#include "content/ui/PanelEntrance.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "content/ui/InterfaceParts.h"
#include "engine/core/BuildScope.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/OpacityGroup.h"
#include "framework/ui/MenuGroup.h"
#include "tests/content/ui/ScreenKit.h"

namespace content {
namespace {

using tarnwick::Runtime::UI::Menu;
using tarnwick::Runtime::UI::MenuGroup;

// Win and fail panels, main menus of one group, each placed at (0, 40) with its entrance.
struct Panels : testing::ScreenKit {
    Panels() {
        const engine::BuildScope scope;
        auto& root = InterfaceParts::Stretch(canvas.GetTransform(), "panels");
        win = &Panel(root, "win");
        fail = &Panel(root, "fail");
        group = &root.Owner().Attach<MenuGroup>();
        // Both menus are attached by now, so the group can find them and close one when the other
        // opens.
        group->RefreshItems();
        // The entrance is added once the panel is placed: the place it has here is the one each
        // opening ends in.
        PanelEntrance::Add(*win, root.Owner());
        PanelEntrance::Add(*fail, root.Owner());
    }
    Menu& Panel(engine::LayoutRect& root, const char* name) {
        auto& rect = InterfaceParts::Box(root.GetTransform(), name, {0.5f, 0.5f}, {0.0f, 40.0f},
                                         {800.0f, 900.0f});
        auto& menu = rect.Owner().Attach<Menu>();
        // Main menus of one group exclude each other, which the takeover test below relies on.
        menu._type = Menu::MenuType::Main;
        return menu;
    }
    static float Y(const Menu& m) {
        return m.FindComponent<engine::LayoutRect>()->AnchorOffset().y;
    }
    // The fixture attaches no OpacityGroup itself; the one read here comes from
    // PanelEntrance::Add.
    static float Alpha(const Menu& m) { return m.FindComponent<engine::OpacityGroup>()->Alpha(); }

    Menu* win = nullptr;
    Menu* fail = nullptr;
    MenuGroup* group = nullptr;
};

TEST(PanelEntrance, APanelWaitsBelowItsPlaceTransparentAndClosed) {
    Panels p;
    p.runtime.RunFrames(2);
    EXPECT_FALSE(p.win->IsOpen());
    EXPECT_FALSE(p.fail->IsOpen());
    // The panel waits 300 design units below its place: 40 - 300 = -260.
    EXPECT_FLOAT_EQ(Panels::Y(*p.fail), -260.0f);
    EXPECT_FLOAT_EQ(Panels::Alpha(*p.fail), 0.0f);
}

TEST(PanelEntrance, OpeningSlidesThePanelUpWhileItFadesInAndItEndsInPlace) {
    Panels p;
    p.runtime.RunFrames(2);
    p.fail->Open();
    p.runtime.RunFrames(6);
    // Six of 21 frames have passed, so both values must lie strictly between start and end.
    const float y = Panels::Y(*p.fail), alpha = Panels::Alpha(*p.fail);
    EXPECT_GT(y, -260.0f);
    EXPECT_LT(y, 40.0f);
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    // 0.35 s is 21 frames.
    p.runtime.RunFrames(16);
    EXPECT_FLOAT_EQ(Panels::Y(*p.fail), 40.0f);
    EXPECT_FLOAT_EQ(Panels::Alpha(*p.fail), 1.0f);
    // Nothing may go on moving the panel after the entrance, or a later change of its place would
    // be overwritten.
    EXPECT_FALSE(engine::Tweens::IsTweening(p.fail->Owner()));
}

TEST(PanelEntrance, EveryOpeningPlaysTheWholeEntranceAgain) {
    Panels p;
    p.runtime.RunFrames(2);
    p.win->Open();
    // 30 frames take the first entrance to its end, so the second opening starts from a panel that
    // stands in place.
    p.runtime.RunFrames(30);
    p.win->Close();
    p.runtime.RunFrames(2);
    p.win->Open();
    EXPECT_FLOAT_EQ(Panels::Y(*p.win), -260.0f) << "back to the start, not from where it stood";
    EXPECT_FLOAT_EQ(Panels::Alpha(*p.win), 0.0f);
    p.runtime.RunFrames(22);
    EXPECT_FLOAT_EQ(Panels::Y(*p.win), 40.0f);
}

TEST(PanelEntrance, AReopeningDuringTheEntranceStartsOverWithOneTweenOfEachKind) {
    Panels p;
    p.runtime.RunFrames(2);
    p.fail->Open();
    p.runtime.RunFrames(8);
    // Closing and reopening with no frame between leaves the first tweens about 8 frames in. They
    // must be dropped, or two moves would add up on the same panel.
    p.fail->Close();
    p.fail->Open();
    EXPECT_FLOAT_EQ(Panels::Y(*p.fail), -260.0f);
    p.runtime.RunFrames(22);
    EXPECT_FLOAT_EQ(Panels::Y(*p.fail), 40.0f) << "an earlier move would have overshot";
    EXPECT_FLOAT_EQ(Panels::Alpha(*p.fail), 1.0f);
}

TEST(PanelEntrance, OpeningAnOpenPanelLeavesItsEntranceAlone) {
    Panels p;
    p.runtime.RunFrames(2);
    p.fail->Open();
    p.runtime.RunFrames(10);
    const float y = Panels::Y(*p.fail);
    // Opening a menu that is open already is no new opening: the height stays as it was, and 10 +
    // 12 = 22 frames still complete the first entrance.
    p.fail->Open();
    EXPECT_FLOAT_EQ(Panels::Y(*p.fail), y);
    p.runtime.RunFrames(12);
    EXPECT_FLOAT_EQ(Panels::Y(*p.fail), 40.0f);
}

TEST(PanelEntrance, TheWinPanelTakesOverFromTheFailPanelAndEntersItself) {
    Panels p;
    p.runtime.RunFrames(2);
    p.fail->Open();
    p.runtime.RunFrames(25);
    p.win->Open();
    // The group closes the fail panel within the win panel's Open, before any frame runs.
    EXPECT_FALSE(p.fail->IsOpen());
    EXPECT_TRUE(p.win->IsOpen());
    p.runtime.RunFrames(25);
    EXPECT_FLOAT_EQ(Panels::Y(*p.win), 40.0f);
    EXPECT_FLOAT_EQ(Panels::Alpha(*p.win), 1.0f);
    p.fail->Open();
    EXPECT_FLOAT_EQ(Panels::Y(*p.fail), -260.0f) << "the fail panel starts its entrance afresh";
}

TEST(PanelEntrance, APanelThatAlreadyHasAnOpacityGroupKeepsIt) {
    testing::ScreenKit kit;
    const engine::BuildScope scope;
    auto& rect =
        InterfaceParts::Box(kit.canvas.GetTransform(), "panel", {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto& group = rect.Owner().Attach<engine::OpacityGroup>();
    auto& menu = rect.Owner().Attach<Menu>();
    PanelEntrance::Add(menu, kit.canvas.Owner());
    std::vector<engine::OpacityGroup*> groups;
    // A second group would leave two opacities on one object, so Add must use the existing one,
    // and it is that one which turns transparent.
    rect.Owner().FindComponents(groups);
    EXPECT_EQ(groups.size(), 1u);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
}

TEST(PanelEntrance, APanelWithoutALayoutRectangleIsRefused) {
    testing::ScreenKit kit;
    // An object created this way has no LayoutRect, so there is no position for the entrance to
    // move, and Add throws.
    auto& menu = engine::SceneObject::Create("bare").Attach<Menu>();
    EXPECT_THROW(PanelEntrance::Add(menu, kit.canvas.Owner()), std::invalid_argument);
}

}  // namespace
}  // namespace content
