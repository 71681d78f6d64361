/*
 * Tests a menu by itself, without a group above it: the order of its steps on opening and closing,
 * its shared content, and what counts as open. The fixture puts two main menus under a plain
 * screen object and gives the first one a shared element that lives outside that screen. Tests
 * call the internal open and close to read whether they took effect, and compare the kit's journal
 * to see which callbacks ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/BuildScope.h"
#include "framework/ui/Menu.h"
#include "tests/framework/ui/GroupKit.h"

using Type = tarnwick::Runtime::UI::Menu::MenuType;
using ui_test::Menu;

namespace {

class MenuTest : public testing::Test {
protected:
    MenuTest() {
        engine::BuildScope scope;
        screen = &kit.Element("screen", nullptr).GetTransform();
        a = &kit.AddMenu("A", Type::Main, screen);
        b = &kit.AddMenu("B", Type::Main, screen);
        shared = &kit.Element("S", nullptr).FindComponent<engine::LayoutRect>()->Owner();
        // Only A lists the shared element, so opening or closing B leaves it alone.
        a->_sharedContent.push_back(*shared->FindComponent<engine::LayoutRect>());
    }

    ui_test::GroupKit kit;
    engine::Transform* screen = nullptr;
    Menu* a = nullptr;
    Menu* b = nullptr;
    engine::SceneObject* shared = nullptr;
};

// The checks inside the callback pin the order: the menu and its shared content are already active
// when listeners run. A second open returns false and adds nothing to the journal.
TEST_F(MenuTest, OpeningActivatesItAndItsSharedContentBeforeTheCallbacks) {
    a->Owner().SetActive(false);
    shared->SetActive(false);
    a->_onOpen.Add([this] {
        EXPECT_TRUE(a->IsOpen());
        EXPECT_TRUE(shared->ActiveSelf());
    });
    EXPECT_TRUE(a->Open_Internal());
    EXPECT_TRUE(a->IsOpen());
    EXPECT_FALSE(a->Open_Internal()) << "already open";
    EXPECT_EQ(kit.journal, std::vector<std::string>{"A open"});
}

// Closing mirrors opening: listeners run first, while the menu and its content are still active,
// and both are switched off afterwards.
TEST_F(MenuTest, ClosingRunsTheCallbacksWhileStillActive) {
    a->_onClose.Add([this] {
        EXPECT_TRUE(a->IsOpen());
        EXPECT_TRUE(shared->ActiveSelf());
    });
    EXPECT_TRUE(a->Close_Internal());
    EXPECT_FALSE(a->IsOpen());
    EXPECT_FALSE(shared->ActiveSelf());
    EXPECT_FALSE(a->Close_Internal()) << "already closed";
    a->Close();
    EXPECT_EQ(kit.journal, std::vector<std::string>{"A close"});
}

TEST_F(MenuTest, AMenuOutsideAnyGroupOpensAloneAndStaysInPlace) {
    b->Owner().SetActive(false);
    EXPECT_EQ(a->Group(), nullptr);
    b->Open();
    EXPECT_TRUE(a->IsOpen()) << "no exclusivity without a group";
    EXPECT_TRUE(b->IsOpen());
    EXPECT_EQ(ui_test::GroupKit::Order(*screen), "AB");
    // B was already the last sibling, so opening it could not reveal a move. Reopening A, the
    // first one, would give BA if it moved.
    a->Owner().SetActive(false);
    a->Open();
    EXPECT_EQ(ui_test::GroupKit::Order(*screen), "AB") << "no move to the front";
    EXPECT_EQ(kit.journal, (std::vector<std::string>{"B open", "A open"}));
}

// Being open depends on the parents too. A's own object stays active here, yet it reads as closed,
// so each open succeeds and fires the callbacks again, while a close finds nothing to do.
TEST_F(MenuTest, AMenuUnderAnInactiveParentCountsAsClosed) {
    screen->Owner().SetActive(false);
    EXPECT_FALSE(a->IsOpen());
    EXPECT_TRUE(a->Open_Internal());
    EXPECT_TRUE(a->Open_Internal()) << "still not visible, so it opens again";
    EXPECT_FALSE(a->IsOpen());
    EXPECT_FALSE(a->Close_Internal());
    EXPECT_EQ(kit.journal, (std::vector<std::string>{"A open", "A open"}));
}

TEST_F(MenuTest, SharedContentIsSwitchedInListOrderAndAbsentEntriesAreSkipped) {
    auto& second = kit.Element("T", nullptr);
    // The empty reference sits between two real entries, so T changes only if the loop carries on
    // past it.
    a->_sharedContent.push_back(engine::Ref<engine::LayoutRect>());
    a->_sharedContent.push_back(*second.FindComponent<engine::LayoutRect>());
    a->SharedContentSetActive(false);
    EXPECT_FALSE(shared->ActiveSelf());
    EXPECT_FALSE(second.ActiveSelf());
    a->SharedContentSetActive(true);
    EXPECT_TRUE(shared->ActiveSelf());
    EXPECT_TRUE(second.ActiveSelf());
}

}  // namespace
