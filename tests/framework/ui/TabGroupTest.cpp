/*
 * Checks that a tab group keeps its tabs exclusive and that each tab takes its menu along.
 * TabScreen builds the group, and its SetOpen and Open write and read the state as a string of tab
 * numbers, "12" meaning that tabs 1 and 2 are open. Tabs are opened by call or by a tap, and the
 * kit's journal records the events in order, so the sequence is tested along with the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/BuildScope.h"
#include "framework/ui/TabGroup.h"
#include "tests/framework/ui/GroupKit.h"

using Type = tarnwick::Runtime::UI::Menu::MenuType;
using tarnwick::Runtime::UI::TabGroup;
using ui_test::Menu;
using ui_test::Tab;

namespace {

// Tabs 1, 2 and 3 in a row under a group, each with its own menu (outside any group).
struct TabScreen {
    ui_test::GroupKit kit;
    TabGroup* group = nullptr;
    Tab* tabs[3] = {};
    Menu* menus[3] = {};

    TabScreen() {
        // Lasts until the constructor ends, so the tabs have their menus and the group its items
        // before anything activates.
        engine::BuildScope scope;
        auto& bar = kit.Element("tabs", nullptr);
        group = &bar.Attach<TabGroup>();
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            menus[i] = &kit.AddMenu("M" + n, Type::Overlay, nullptr);
            // Offsets count from the screen centre (270, 480), so the tabs sit at pixels (120,
            // 180), (270, 180) and (420, 180), which is what TabPixel returns.
            tabs[i] = &kit.AddTab("T" + n, &bar.GetTransform(), {-150.0f + 150.0f * i, -300});
            tabs[i]->_menu = *menus[i];
        }
        group->RefreshItems();
    }

    // Writes the state directly instead of calling Open, since the group's exclusivity wouldn't
    // let two tabs be opened one after the other.
    void SetOpen(const std::string& numbers) {
        for (int i = 0; i < 3; ++i) {
            const bool open = numbers.find(char('1' + i)) != std::string::npos;
            tabs[i]->_opened = open;
            menus[i]->Owner().SetActive(open);
        }
    }
    std::string Open() const {
        std::string numbers;
        for (int i = 0; i < 3; ++i) {
            // Reading the state also checks that each tab agrees with its menu, so every
            // comparison with Open() covers both.
            EXPECT_EQ(tabs[i]->_opened, menus[i]->IsOpen()) << "tab " << i + 1;
            if (tabs[i]->_opened) numbers += char('1' + i);
        }
        return numbers;
    }
    // The screen pixel at the centre of tab i (from 0).
    engine::Vector2 TabPixel(int i) const { return {270.0f - 150.0f + 150.0f * i, 180.0f}; }
};

TEST(TabGroupTest, AtStartEveryTabClosesOnceWithItsMenu) {
    TabScreen s;
    EXPECT_EQ(s.Open(), "123") << "tabs start open";
    // The closing comes with the first frame; the second shows that it isn't repeated, as the
    // journal holds one close per item.
    s.kit.ui.runtime.RunFrames(2);
    EXPECT_EQ(s.Open(), "");
    EXPECT_EQ(s.kit.journal, (std::vector<std::string>{"T1 close", "M1 close", "T2 close",
                                                       "M2 close", "T3 close", "M3 close"}));
}

struct TabCase {
    const char* what;
    const char* openBefore;
    bool open;  // or close
    int tab;    // 1..3
    const char* openAfter;
    std::vector<std::string> journal;
};

TEST(TabGroupTest, OpenAndCloseThroughTheGroup) {
    // The opened tab and its menu come first in the journal, and the others close afterwards in
    // tab order. Opening a tab that is already open stops early, which is why "12" stays "12".
    const TabCase cases[] = {
        {"opening a tab closes the open one",
         "1",
         true,
         2,
         "2",
         {"T2 open", "M2 open", "T1 close", "M1 close"}},
        {"opening the open tab changes nothing", "2", true, 2, "2", {}},
        {"opening with none open closes nothing", "", true, 3, "3", {"T3 open", "M3 open"}},
        {"opening closes every other open tab",
         "12",
         true,
         3,
         "3",
         {"T3 open", "M3 open", "T1 close", "M1 close", "T2 close", "M2 close"}},
        {"an open tab opened again leaves the others open", "12", true, 1, "12", {}},
        {"closing closes only that tab", "12", false, 1, "2", {"T1 close", "M1 close"}},
        {"closing a closed tab fires nothing", "2", false, 1, "2", {}},
    };
    for (const TabCase& c : cases) {
        TabScreen s;
        // Gets the closing at start out of the way before the case sets its own state.
        s.kit.ui.runtime.RunFrames(1);
        s.SetOpen(c.openBefore);
        // Cleared after SetOpen, so that only the call under test is recorded.
        s.kit.journal.clear();
        Tab& tab = *s.tabs[c.tab - 1];
        if (c.open)
            tab.Open();
        else
            tab.Close();
        EXPECT_EQ(s.Open(), c.openAfter) << c.what;
        EXPECT_EQ(s.kit.journal, c.journal) << c.what;
    }
}

TEST(TabGroupTest, ClickingATabOpensItAndClosesTheOtherTab) {
    TabScreen s;
    s.kit.ui.runtime.RunFrames(1);
    s.kit.ui.Tap(s.TabPixel(0));
    EXPECT_EQ(s.Open(), "1");
    s.kit.journal.clear();
    // A tap has to give the same events in the same order as a direct call to Open.
    s.kit.ui.Tap(s.TabPixel(1));
    EXPECT_EQ(s.Open(), "2");
    EXPECT_EQ(s.kit.journal,
              (std::vector<std::string>{"T2 open", "M2 open", "T1 close", "M1 close"}));
    s.kit.journal.clear();
    s.kit.ui.Tap(s.TabPixel(1));
    EXPECT_EQ(s.Open(), "2");
    EXPECT_TRUE(s.kit.journal.empty()) << "clicking the open tab again changes nothing";
}

}  // namespace
