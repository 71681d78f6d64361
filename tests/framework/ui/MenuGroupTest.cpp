/*
 * Checks how a menu group reacts when its menus open and close, both at start and afterwards.
 * MenuScreen builds the group and its menus inside one build scope. A typical test runs a frame to
 * get the group's start step over, sets which menus are open, then calls Open() or Close() on a
 * menu. Results are read back as short strings: the open menus, the journal of callbacks and the
 * sibling order. Main menus exclude one another, overlays stay out of that rule, and a menu that
 * goes from closed to open becomes the last sibling.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/BuildScope.h"
#include "engine/services/Log.h"
#include "framework/ui/MenuGroup.h"
#include "tests/framework/ui/GroupKit.h"

using Type = tarnwick::Runtime::UI::Menu::MenuType;
using tarnwick::Runtime::UI::MenuGroup;
using ui_test::Menu;

namespace {

// Main menus A and B and overlay O under a group, in the sibling order A, O, B.
struct MenuScreen {
    ui_test::GroupKit kit;
    MenuGroup* group = nullptr;
    Menu* a = nullptr;
    Menu* o = nullptr;
    Menu* b = nullptr;

    template <class Configure>
    explicit MenuScreen(Configure&& configure) {
        // The scope lasts until the constructor ends, so configure can still set fields of the
        // group before anything activates.
        engine::BuildScope scope;
        auto& root = kit.Element("menus", nullptr);
        group = &root.Attach<MenuGroup>();
        a = &kit.AddMenu("A", Type::Main, &root.GetTransform());
        o = &kit.AddMenu("O", Type::Overlay, &root.GetTransform());
        b = &kit.AddMenu("B", Type::Main, &root.GetTransform());
        // It starts in the last place, so a menu moved to the end shows up behind it: opening B
        // turns AOB- into AO-B.
        kit.Element("-", &root.GetTransform());  // a child without a menu
        group->RefreshItems();
        configure(*this);
    }
    MenuScreen() : MenuScreen([](MenuScreen& s) { s.group->_closeAllAtStart = false; }) {}

    Menu& ByName(char name) { return name == 'A' ? *a : name == 'B' ? *b : *o; }
    // Switches the objects directly, past the group's rule and the callbacks, so a test can start
    // from states such as A and B both open.
    void SetOpen(const std::string& names) {
        for (char n : std::string("AOB")) ByName(n).Owner().SetActive(names.find(n) != npos);
    }
    // Lists the open menus in the fixed order A, O, B, whatever the sibling order has become.
    std::string Open() {
        std::string names;
        for (char n : std::string("AOB"))
            if (ByName(n).IsOpen()) names += n;
        return names;
    }
    std::string Order() { return ui_test::GroupKit::Order(group->GetTransform()); }
    static constexpr auto npos = std::string::npos;
};

struct RuleCase {
    const char* what;
    const char* openBefore;
    bool open;  // or close
    char menu;
    const char* openAfter;
    std::vector<std::string> journal;
    const char* order;  // of the siblings afterwards, from A O B -
};

// In the row that opens A while A and B are open, B is closed, but A was already open, so it
// writes no journal entry and keeps its place. Where B replaces A, the close comes before the open
// in the journal.
TEST(MenuGroupRules, OpenAndCloseThroughTheGroup) {
    const RuleCase cases[] = {
        {"an overlay opens over a main menu", "A", true, 'O', "AO", {"O open"}, "AB-O"},
        {"a main menu replaces another", "A", true, 'B', "B", {"A close", "B open"}, "AO-B"},
        {"a main menu leaves overlays open", "AO", true, 'B', "OB", {"A close", "B open"}, "AO-B"},
        {"an overlay closes nothing", "AB", true, 'O', "AOB", {"O open"}, "AB-O"},
        {"an open main menu still closes the others and stays in place",
         "AB",
         true,
         'A',
         "A",
         {"B close"},
         "AOB-"},
        {"an open overlay changes nothing", "O", true, 'O', "O", {}, "AOB-"},
        {"a main menu opens over an overlay", "O", true, 'A', "AO", {"A open"}, "OB-A"},
        {"closing closes only that menu", "AOB", false, 'A', "OB", {"A close"}, "AOB-"},
        {"closing an overlay closes only it", "AO", false, 'O', "A", {"O close"}, "AOB-"},
        {"closing a closed menu fires nothing", "A", false, 'B', "A", {}, "AOB-"},
    };
    for (const RuleCase& c : cases) {
        // A fresh screen for each row, because moved siblings would otherwise carry over into the
        // next row's expected order.
        MenuScreen s;
        s.kit.ui.runtime.RunFrames(1);
        s.SetOpen(c.openBefore);
        s.kit.journal.clear();
        Menu& menu = s.ByName(c.menu);
        if (c.open)
            menu.Open();
        else
            menu.Close();
        EXPECT_EQ(s.Open(), c.openAfter) << c.what;
        EXPECT_EQ(s.kit.journal, c.journal) << c.what;
        EXPECT_EQ(s.Order(), c.order) << c.what;
    }
}

// The start menu gets no exemption from closing: B is closed with the rest and then opened again,
// which is why it appears twice in the journal and ends up last.
TEST(MenuGroupRules, AtStartItClosesEveryMenuThenOpensTheStartMenu) {
    MenuScreen s([](MenuScreen& screen) {
        screen.group->_openMenuAtStart = true;
        screen.group->_startMenu = *screen.b;
    });
    EXPECT_EQ(s.Open(), "AOB") << "nothing happens before the first frame";
    s.kit.ui.runtime.RunFrames(1);
    EXPECT_EQ(s.Open(), "B");
    EXPECT_EQ(s.kit.journal, (std::vector<std::string>{"A close", "O close", "B close", "B open"}));
    EXPECT_EQ(s.Order(), "AO-B");
}

TEST(MenuGroupRules, StartSettingsOffLeaveTheMenusAsAuthored) {
    MenuScreen s;
    s.kit.ui.runtime.RunFrames(2);
    EXPECT_EQ(s.Open(), "AOB");
    EXPECT_TRUE(s.kit.journal.empty());
}

TEST(MenuGroupRules, AMissingStartMenuIsAWarning) {
    auto log = std::make_shared<engine::CapturingSink>();
    engine::Log::AddSink(log);
    {
        // The inner block destroys the screen while the sink is still attached, so messages from
        // its teardown count in the checks below too.
        MenuScreen s([](MenuScreen& screen) { screen.group->_openMenuAtStart = true; });
        s.kit.ui.runtime.RunFrames(1);
        EXPECT_EQ(s.Open(), "");
    }
    engine::Log::RemoveSink(log);
    EXPECT_EQ(log->Texts(engine::LogLevel::Warning),
              std::vector<std::string>{"MenuGroup on 'menus': there is no start menu to open"});
    EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());
}

TEST(MenuGroupRules, ItemsComeFromTheDirectChildrenAndKnowTheirGroup) {
    MenuScreen s;
    ASSERT_EQ(s.group->_items.size(), 3u);
    EXPECT_TRUE(s.group->_items[0].Is(s.a));
    EXPECT_TRUE(s.group->_items[1].Is(s.o));
    EXPECT_TRUE(s.group->_items[2].Is(s.b));
    EXPECT_EQ(s.b->Group(), s.group);
}

// Opening A twice records it once. B's rule then closes A but leaves its entry, giving A, B.
// Closing B removes B's entry, while closing A, which is no longer open, removes nothing, so A
// remains.
TEST(MenuGroupRules, OpenedItemsKeepWhatTheGroupOpenedUntilTheGroupClosesIt) {
    MenuScreen s;
    s.kit.ui.runtime.RunFrames(1);
    s.SetOpen("");
    s.a->Open();
    s.a->Open();
    s.b->Open();
    // A was closed by B's rule, past the group's own bookkeeping.
    ASSERT_EQ(s.group->OpenedItems().size(), 2u);
    EXPECT_TRUE(s.group->OpenedItems()[0].Is(s.a));
    EXPECT_TRUE(s.group->OpenedItems()[1].Is(s.b));
    s.b->Close();
    s.a->Close();
    ASSERT_EQ(s.group->OpenedItems().size(), 1u);
    EXPECT_TRUE(s.group->OpenedItems()[0].Is(s.a));
}

// Opening B first closes A, which hides S, and then shows S again for B. With a count of users, S
// would survive the overlay's close; here the last switch wins.
TEST(MenuGroupRules, SharedContentFollowsTheLaterStepNotACount) {
    MenuScreen s;
    auto& content = s.kit.Element("S", nullptr);
    engine::Ref<engine::LayoutRect> element(*content.FindComponent<engine::LayoutRect>());
    s.a->_sharedContent.push_back(element);
    s.b->_sharedContent.push_back(element);
    s.o->_sharedContent.push_back(element);
    s.kit.ui.runtime.RunFrames(1);
    s.SetOpen("A");
    s.b->Open();
    EXPECT_TRUE(content.ActiveSelf()) << "A hid it, then B showed it";
    s.o->Open();
    s.o->Close();
    EXPECT_FALSE(content.ActiveSelf()) << "the overlay hid it though B is open";
}

}  // namespace
