/*
 * Loads the interface scene alone and plays the part of the rest of the game: the tests raise
 * level events and set values by hand, then look at which menus are shown and what the labels say.
 * Taps travel the other way, from the scripted pointer through the input system to the buttons,
 * and end in request events that the fixture only counts. Since nothing answers those requests, a
 * test must itself raise the event that would follow, such as the start of the level or the load
 * of the next one.
 */
#include "content/ui/UiScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/shared/GameAssets.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Screen.h"
#include "engine/services/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"
#include "framework/ui/Menu.h"
#include "framework/ui/MenuGroup.h"

namespace {

using tarnwick::Runtime::EventObject;
using tarnwick::Runtime::UI::Menu;
using tarnwick::Runtime::UI::MenuGroup;

// The interface scene alone, with a scripted pointer; every raise of a request is counted.
class UiSceneTest : public testing::Test {
protected:
    // The order counts here: the scene is registered before it is loaded, and the counters are
    // bound before anything can be tapped. The body ends with the start screen up and the curtain
    // given 30 frames to open, which is the state that every test begins from.
    UiSceneTest() {
        runtime.AddSystem(input);
        content::RegisterUiScene(runtime.GetScenes());
        Count(*game.level.levelStartRequest, startRequests);
        Count(*game.nextLevelRequest, nextRequests);
        Count(*game.retryRequest, retryRequests);
        runtime.Assets().EnableAll();
        runtime.GetScenes().Load(content::kUiScene);
        runtime.RunFrames(2);
        // The level is in and its tower stands: the curtain opens.
        game.level.levelGenerated->SetValue(true);
        game.afterLevelLoad->Invoke();
        runtime.RunFrames(30);
    }
    ~UiSceneTest() override {
        // Shut down while the input system, the pointer and the counters are still alive. They are
        // declared after the runtime, so they are destroyed before it, and the runtime must no
        // longer hold the input system by then.
        runtime.Shutdown();
        runtime.RemoveSystem(input);
    }

    void Count(EventObject<>& event, int& counter) {
        // The callback keeps a reference to the counter, so the counter has to live as long as the
        // event can be raised; the callers pass fields of the fixture.
        event.BindEvent(EventObject<>::Callback::Lambda(&event, [&counter] { ++counter; }));
    }

    // Walks the tree with a stack, hidden objects included, so a closed panel can be found and
    // asked about. The last root and the last child are visited first, which decides the match if
    // a name occurs twice. An unknown name throws, and so fails the test with that name in the
    // message.
    engine::SceneObject& Named(const std::string& name) {
        engine::Scene* scene = runtime.GetScenes().FindScene(content::kUiScene);
        std::vector<engine::SceneObject*> stack = scene->RootObjects();
        while (!stack.empty()) {
            engine::SceneObject* object = stack.back();
            stack.pop_back();
            if (object->Name() == name) return *object;
            for (int i = 0; i < object->GetTransform().ChildCount(); ++i)
                stack.push_back(&object->GetTransform().Child(i).Owner());
        }
        throw std::runtime_error("no '" + name + "' in the interface");
    }
    bool Shown(const std::string& name) { return Named(name).IsActiveInTree(); }

    // A press and a release on the middle of the element, a frame apart.
    void Tap(const std::string& name) {
        engine::Vector2 corners[4];
        Named(name).FindComponent<engine::LayoutRect>()->GetScreenCorners(corners);
        // Corners 0 and 2 lie opposite each other, so half their sum is the centre. Dividing by
        // the screen size turns pixels into the 0 to 1 range that the pointer script takes.
        const engine::Vector2 at = (corners[0] + corners[2]) * 0.5f / engine::Screen::Size();
        const std::int64_t frame = runtime.Time().frameNumber;
        pointer.Press(frame + 1, at);
        pointer.Release(frame + 2, at);
        // One frame more than the press and the release need, so the release is already handled
        // when the test goes on.
        runtime.RunFrames(3);
    }
    void RunSeconds(float seconds) {
        // The added half rounds to the nearest frame. At 1/60 s, 1.15 s is 69 frames, and a
        // quotient of 68.999 would otherwise be cut to 68.
        runtime.RunFrames(static_cast<int>(seconds / runtime.FixedFrameTime() + 0.5f));
    }

    engine::Runtime runtime;
    engine::ScriptedInputSource pointer;
    engine::InputSystem input{&pointer};
    // Captures from before the constructor's body runs, so warnings and errors raised while the
    // scene is built are seen as well.
    engine::ScopedLogCapture log;
    content::GameAssets game = content::GameAssets::Get();
    int startRequests = 0;
    int nextRequests = 0;
    int retryRequests = 0;
};

TEST_F(UiSceneTest, TheStartScreenAndBothPanelsAreMenusOfOneGroupAndTheStartScreenShowsFirst) {
    auto* group = Named("screens").FindComponent<MenuGroup>();
    ASSERT_NE(group, nullptr);
    std::vector<std::string> items;
    // The names are gathered in the group's own order and compared as a list, so the order of the
    // menus is checked along with their number.
    for (const engine::Ref<Menu>& menu : group->_items) items.push_back(menu->Owner().Name());
    EXPECT_EQ(items,
              (std::vector<std::string>{content::UiNames::kStartScreen, content::UiNames::kWinPanel,
                                        content::UiNames::kFailPanel}));
    EXPECT_TRUE(Shown(content::UiNames::kStartScreen));
    EXPECT_FALSE(Shown(content::UiNames::kWinPanel));
    EXPECT_FALSE(Shown(content::UiNames::kFailPanel));
    EXPECT_TRUE(log->Texts(engine::LogLevel::Warning).empty());
    EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());
}

TEST_F(UiSceneTest, ATouchOfTheStartScreenAsksForTheStartUntilTheLevelHasStarted) {
    Tap(content::UiNames::kStartScreen);
    EXPECT_EQ(startRequests, 1);
    // Not honoured: the screen stays for the next try.
    EXPECT_TRUE(Shown(content::UiNames::kStartScreen));
    game.level.levelStart->Invoke();
    EXPECT_FALSE(Shown(content::UiNames::kStartScreen));
    // The search still finds the hidden area and taps the place where it was; the count must stay
    // at 1.
    Tap("tap_area");
    EXPECT_EQ(startRequests, 1);
}

struct PanelCase {
    const char* name;
    bool win;
    const char* panel;
    const char* button;
    // Seconds from the level's end to the panel: the fail's burst, the win's celebration.
    float delay;
};

class UiPanelTest : public UiSceneTest, public testing::WithParamInterface<PanelCase> {};

TEST_P(UiPanelTest, TheEndOfALevelBringsUpItsPanelAfterItsBeatAndItsButtonGoesOn) {
    const PanelCase& c = GetParam();
    game.level.levelStart->Invoke();
    (c.win ? game.level.levelWin : game.level.levelFail)->Invoke();
    // Brackets the delay by 0.05 s on each side. For the win that is 69 frames with the panel
    // hidden, then 6 more, and it must be up at 75 frames, or 1.25 s.
    RunSeconds(c.delay - 0.05f);
    EXPECT_FALSE(Shown(c.panel));
    RunSeconds(0.1f);
    EXPECT_TRUE(Shown(c.panel));
    EXPECT_FALSE(Shown(c.win ? content::UiNames::kFailPanel : content::UiNames::kWinPanel));
    Tap(c.button);
    // Both counters are checked in both cases, so a button that raised the other panel's request
    // would fail too.
    EXPECT_EQ(nextRequests, c.win ? 1 : 0);
    EXPECT_EQ(retryRequests, c.win ? 0 : 1);
    EXPECT_FALSE(Shown(c.panel)) << "gone at once, so that it is not pressed twice";
    game.afterLevelLoad->Invoke();
    EXPECT_TRUE(Shown(content::UiNames::kStartScreen));
}

INSTANTIATE_TEST_SUITE_P(WinAndFail, UiPanelTest,
                         testing::Values(PanelCase{"win", true, content::UiNames::kWinPanel,
                                                   content::UiNames::kNextButton, 1.2f},
                                         PanelCase{"fail", false, content::UiNames::kFailPanel,
                                                   content::UiNames::kRetryButton, 0.8f}),
                         [](const testing::TestParamInfo<PanelCase>& info) {
                             // Becomes the last part of the test's name, for which GoogleTest
                             // takes only letters, digits and underscores, and no repeats.
                             return std::string(info.param.name);
                         });

TEST_F(UiSceneTest, ANewLevelTakesThePanelDownAndShowsTheStartScreen) {
    game.level.levelWin->Invoke();
    RunSeconds(1.3f);
    // Without this the check below that the panel has gone could pass on a panel that never came.
    ASSERT_TRUE(Shown(content::UiNames::kWinPanel));
    game.afterLevelLoad->Invoke();
    EXPECT_TRUE(Shown(content::UiNames::kStartScreen));
    EXPECT_FALSE(Shown(content::UiNames::kWinPanel));
}

TEST_F(UiSceneTest, TheLevelNumberFollowsItsValue) {
    game.level.levelNumber->SetValue(7);
    // No frame runs in between: the label has to change within the call that sets the value.
    EXPECT_EQ(Named(content::UiNames::kLevelLabel).FindComponent<engine::Label>()->Text(),
              "Level 7");
}

TEST_F(UiSceneTest, TheWinPanelTellsTheCountThatReachedTheTruck) {
    game.level.count->SetValue(488);
    game.level.levelWin->Invoke();
    RunSeconds(1.3f);
    EXPECT_EQ(Named(content::UiNames::kFinishCount).FindComponent<engine::Label>()->Text(),
              "488 in the truck");
}

TEST_F(UiSceneTest, TheCountLabelShowsTheCountAfterTheModelsPrefix) {
    game.level.countPrefix->SetValue("x");
    game.level.count->SetValue(42);
    // Unlike the level number, this label is given a frame before it is read.
    runtime.RunFrames(1);
    engine::Scene* scene = runtime.GetScenes().FindScene(content::kUiScene);
    std::vector<engine::Label*> labels;
    for (engine::SceneObject* root : scene->RootObjects())
        if (root->Name() == "count_ui") root->FindComponentsInSubtree(labels);
    ASSERT_FALSE(labels.empty());
    // Only the last label found under the root is compared, so the check depends on the order of
    // the labels there.
    EXPECT_EQ(labels.back()->Text(), "x42");
}

}  // namespace
