/*
 * Checks a single tab without a tab group: it opens and closes by call or by a click and passes
 * this on to its menu. Where the menu belongs to a menu group, opening it through the tab must
 * still respect that group's rules. The journal shows which events fired and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/BuildScope.h"
#include "framework/ui/MenuGroup.h"
#include "framework/ui/Tab.h"
#include "tests/framework/ui/GroupKit.h"

using Type = tarnwick::Runtime::UI::Menu::MenuType;
using tarnwick::Runtime::UI::MenuGroup;
using ui_test::Menu;
using ui_test::Tab;

namespace {

TEST(TabTest, ATabOutsideAnyGroupOpensAndClosesAloneWithItsMenu) {
    ui_test::GroupKit kit;
    Tab* first = nullptr;
    Tab* second = nullptr;
    Menu* menu = nullptr;
    {
        engine::BuildScope scope;
        menu = &kit.AddMenu("M", Type::Main, nullptr);
        first = &kit.AddTab("T1", nullptr, {-100, 0});
        second = &kit.AddTab("T2", nullptr, {100, 0});
        first->_menu = *menu;
    }
    // Tabs start open, and opening an open tab does nothing, so the field is cleared to make the
    // later Open count. The second tab is left open, which is why "T2 open" is missing from the
    // journal.
    first->_opened = false;
    second->Open();
    EXPECT_TRUE(second->_opened);
    first->Open();
    EXPECT_TRUE(first->_opened);
    EXPECT_TRUE(second->_opened) << "no group, no exclusivity";
    EXPECT_TRUE(menu->IsOpen());
    first->Close();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(kit.journal, (std::vector<std::string>{"T1 open", "T1 close", "M close"}))
        << "the menu was open already, so opening it fired nothing";
}

TEST(TabTest, AClickOnTheTabsElementOpensIt) {
    ui_test::GroupKit kit;
    Tab* tab = nullptr;
    {
        engine::BuildScope scope;
        tab = &kit.AddTab("T", nullptr, {0, 0});
        tab->_opened = false;
    }
    // The centre of the 540 by 960 screen, where an element with offset (0, 0) lies.
    kit.ui.Tap({270, 480});
    EXPECT_TRUE(tab->_opened);
    EXPECT_EQ(kit.journal, std::vector<std::string>{"T open"});
}

TEST(TabTest, ItsMenuOpensThroughTheMenusOwnGroup) {
    ui_test::GroupKit kit;
    Tab* tab = nullptr;
    Menu* settings = nullptr;
    Menu* game = nullptr;
    {
        engine::BuildScope scope;
        auto& root = kit.Element("menus", nullptr);
        auto& group = root.Attach<MenuGroup>();
        // Keeps the group from closing its menus at start, so that `game` is still open when the
        // tab is used.
        group._closeAllAtStart = false;
        game = &kit.AddMenu("game", Type::Main, &root.GetTransform());
        settings = &kit.AddMenu("settings", Type::Main, &root.GetTransform());
        // Called once both menus are in place, so that the group takes them in.
        group.RefreshItems();
        tab = &kit.AddTab("T", nullptr, {0, 0});
        tab->_menu = *settings;
        tab->_opened = false;
    }
    // The settings menu must be closed beforehand, or opening it would fire nothing and leave
    // `game` open.
    settings->Owner().SetActive(false);
    kit.ui.runtime.RunFrames(1);
    tab->Open();
    EXPECT_TRUE(settings->IsOpen());
    EXPECT_FALSE(game->IsOpen()) << "the group's main menus are exclusive";
    // The menu group closes the old menu before it opens the new one, the reverse of a tab group's
    // order.
    EXPECT_EQ(kit.journal, (std::vector<std::string>{"T open", "game close", "settings open"}));
}

}  // namespace
