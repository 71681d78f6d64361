// The host's screen options on the whole program, in-process: the notch reaches the interface
// before it is built, and scripted taps reach its buttons.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/tower/HostProgram.h"
#include "content/ui/UiScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/LayoutRect.h"
#include "framework/ui/Menu.h"
#include "tests/app/tower/ScratchFolder.h"

namespace {

// Depth-first search that tests the object itself before its children, so of several objects with
// one name the first in that order is returned, or null when there is none.
engine::SceneObject* Search(engine::SceneObject& object, const std::string& name) {
    if (object.Name() == name) return &object;
    const engine::Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        if (engine::SceneObject* found = Search(t.Child(i).Owner(), name)) return found;
    return nullptr;
}

// Throws when the scene isn't loaded or holds no such object, so callers can use the reference
// unchecked and the test fails with the missing name.
engine::SceneObject& Named(tower::HostProgram& program, const std::string& name) {
    engine::Scene* scene = program.GetRuntime().GetScenes().FindScene(content::kUiScene);
    if (scene != nullptr)
        for (engine::SceneObject* root : scene->RootObjects())
            if (engine::SceneObject* found = Search(*root, name)) return *found;
    throw std::runtime_error("no object named " + name + " in the ui scene");
}

TEST(HostScreenScript, TheNotchShapesTheHudAndATapOpensTheSettings) {
    tower::testing::ScratchFolder data("screen-script");
    auto parsed = tower::ParseOptions({"--headless", "--safe-area", "0,60,0,40", "--tap",
                                       "150,0.08,0.1", "--data-dir", data.Path().string()});
    ASSERT_EQ(parsed.error, "");
    {
        tower::HostProgram program(parsed.options);
        // The curtain takes presses until the first tower stands; by frame 150 it has opened.
        for (int i = 0; i < 149; ++i) program.StepHeadless();
        auto& panel =
            *Named(program, "settings_panel").FindComponent<tarnwick::Runtime::UI::Menu>();
        EXPECT_FALSE(panel.IsOpen());
        engine::Vector2 corners[4];
        Named(program, "hud").FindComponent<engine::LayoutRect>()->GetScreenCorners(corners);
        EXPECT_NEAR(corners[0].y, 40.0f, 0.01f);
        EXPECT_NEAR(corners[2].y, 900.0f, 0.01f);
        // Pressed in frame 150, released in 151: a click.
        program.StepHeadless();
        program.StepHeadless();
        EXPECT_TRUE(panel.IsOpen()) << program.FrameCount();
        for (int i = 0; i < 5; ++i) program.StepHeadless();
        EXPECT_TRUE(panel.IsOpen()) << program.FrameCount();
    }
    engine::Screen::SetSafeAreaOverride(std::nullopt);
}

}  // namespace
