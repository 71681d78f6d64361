/*
 * Loads the demo scene into a runtime with physics and no renderer, lets it run, and compares the
 * two trajectory previews on the crate with where the crate stands. DemoRun builds and takes down
 * that setup, and its Root hands the test the objects to inspect. The analytics backend and the
 * atmosphere are static state, so both are set before the scene loads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/demo/DemoScene.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/LineDrawer.h"
#include "engine/services/Analytics.h"
#include "engine/services/Log.h"
#include "engine/services/RecordingAnalyticsBackend.h"
#include "framework/utilities/TrajectoryDrawer.h"

using tarnwick::Runtime::Utilities::TrajectoryDrawer;

namespace {

struct DemoRun {
    engine::ScopedLogCapture log;
    engine::Runtime runtime;
    engine::PhysicsWorld physics;

    DemoRun() {
        // The demo sends analytics events; they stay in memory rather than in a data folder.
        engine::Analytics::SetBackend(std::make_shared<engine::RecordingAnalyticsBackend>());
        engine::Atmosphere::Reset();
        runtime.AddSystem(physics);
        content::RegisterDemoScene(runtime.GetScenes());
        runtime.Assets().EnableAll();
        runtime.GetScenes().Load("demo");
    }
    // Member order makes this needed: physics is declared after runtime and so is destroyed first.
    // Removing it here means the runtime no longer has it as a system by then.
    ~DemoRun() {
        runtime.Shutdown();
        runtime.RemoveSystem(physics);
        engine::Analytics::SetBackend(nullptr);
    }
    // Throws when the name is missing, which fails the test, so callers can use the reference
    // without a null check.
    engine::SceneObject& Root(const char* name) {
        for (engine::SceneObject* root : runtime.GetScenes().FindScene("demo")->RootObjects())
            if (root->Name() == name) return *root;
        throw std::runtime_error(std::string("no ") + name + " in the demo scene");
    }
};

TEST(DemoScene, PreviewsTheCratesFlightAsALineOneWayAndAsDotsTheOther) {
    DemoRun demo;
    demo.runtime.RunFrames(30);
    engine::SceneObject& crate = demo.Root("crate");
    std::vector<TrajectoryDrawer*> drawers;
    crate.FindComponents(drawers);
    ASSERT_EQ(drawers.size(), 2u);
    const TrajectoryDrawer& lineDrawer = *drawers[0];
    const TrajectoryDrawer& dotDrawer = *drawers[1];
    ASSERT_EQ(dotDrawer.m_renderType, TrajectoryDrawer::RenderType::Dotted);

    const engine::Vector3 start = crate.GetTransform().Position();
    auto* line = demo.Root("trajectory line").FindComponent<engine::LineDrawer>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->PointCount(), 24);
    EXPECT_EQ(line->GetPosition(0), start);
    // Index 23 is the last of 24 points and lies over 1 towards negative x. Index 12, near the
    // middle, must be at least 0.9 above the start, so a flat line fails too.
    EXPECT_LT(line->GetPosition(23).x, start.x - 1.0f);
    EXPECT_GT(line->GetPosition(12).y, start.y + 0.9f);

    ASSERT_NE(dotDrawer.Dots(), nullptr);
    const auto dots = dotDrawer.Dots()->AllItems();
    ASSERT_EQ(dots.size(), 14u);
    for (const auto& dot : dots) EXPECT_TRUE(dot->Owner().IsActiveInTree());
    // The first dot laid waits last.
    EXPECT_EQ(dots.back()->Position(), start);
    EXPECT_GT(dots.front()->Position().x, start.x + 1.0f);
    EXPECT_EQ(lineDrawer.Points().size(), 24u);
}

}  // namespace
