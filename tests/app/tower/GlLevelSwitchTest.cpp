// Every frame of a level switch, drawn by the GL renderer on an offscreen window: none is black,
// and whatever of a level shows is the new level's finished tower, in its own skin, with the
// progress bar empty. Both switches the panels ask for are played: retry and next.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/drivers/PlayedLevel.h"
#include "content/init/InitScene.h"
#include "content/level/GameLevels.h"
#include "content/level/LevelLook.h"
#include "content/shared/GameAssets.h"
#include "content/ui/LevelCurtain.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/Window.h"
#include "engine/services/Log.h"
#include "game/level/LevelProgress.h"
#include "game/platforms/FinishPlatform.h"
#include "game/platforms/Platform.h"
#include "game/platforms/StartPlatform.h"
#include "tests/framework/saving/SaveFixture.h"

namespace {

// What one drawn frame showed.
struct Seen {
    float curtain = 1.0f;
    // Pixels whose brightest channel is under a tenth of full.
    float blackShare = 0.0f;
    // The level that shows and whether all its rings wear `skin`; -1 when no level is in.
    int level = -1;
    bool ringsInSkin = false;
    bool generated = false;
    float progress = 0.0f;
};

class GlLevelSwitch : public testing::Test {
protected:
    GlLevelSwitch() {
        engine::Atmosphere::Reset();
        runtime.AddSystem(physics);
        runtime.AddSystem(input);
        content::RegisterGameScenes(runtime.GetScenes(), 42);
        game = content::GameAssets::Get();
        runtime.Assets().EnableAll();
        runtime.GetScenes().Load(content::kInitScene);
    }
    ~GlLevelSwitch() override {
        if (drawing) runtime.RemoveSystem(*renderer);
        runtime.Shutdown();
        runtime.RemoveSystem(input);
        runtime.RemoveSystem(physics);
    }

    static std::unique_ptr<engine::Window> OpenWindow() {
        engine::WindowSettings s;
        s.headless = true;
        return std::make_unique<engine::Window>(s);
    }

    // The curtain's opacity; 1 before the interface is in.
    float Curtain() {
        engine::Scene* scene = runtime.GetScenes().FindScene("ui");
        if (scene == nullptr) return 1.0f;
        for (engine::SceneObject* root : scene->RootObjects())
            if (auto* curtain = root->FindComponent<content::LevelCurtain>())
                return curtain->Opacity();
        return 1.0f;
    }

    // Frames until the level stands and the curtain has opened.
    void UntilOpen(int most) {
        for (int i = 0; i < most && Curtain() > 0.0f; ++i) runtime.RunFrames(1);
        ASSERT_EQ(Curtain(), 0.0f);
    }

    // The level index (into the list) of the level scene, and whether its rings all wear the
    // skin of the level whose number it plays.
    void LookAtLevel(Seen& seen) {
        engine::Scene* scene = tower::PlayedLevel::Find(runtime);
        if (scene == nullptr) return;
        const auto& entries = content::GameLevels::Entries();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (scene->Name() == entries[i].scene) seen.level = static_cast<int>(i);
        if (seen.level < 0) return;
        const content::LevelSetup setup =
            content::GameLevels::Setup(game.level.levelNumber->Value());
        const engine::Material* skin =
            content::LevelLook::Get().skins[static_cast<std::size_t>(setup.skin.value_or(0))];
        std::vector<game::Platform*> platforms;
        for (engine::SceneObject* root : scene->RootObjects())
            root->FindComponentsInSubtree(platforms, true);
        int rings = 0, inSkin = 0;
        for (game::Platform* platform : platforms) {
            if (platform->FindComponent<game::StartPlatform>() != nullptr ||
                platform->FindComponent<game::FinishPlatform>() != nullptr)
                continue;
            engine::Transform* model = platform->GetTransform().Find("model");
            if (model == nullptr || !model->Owner().ActiveSelf()) continue;
            ++rings;
            auto* drawer = model->Owner().FindComponent<engine::MeshDrawer>();
            inSkin += drawer != nullptr && drawer->GetMaterial() == skin ? 1 : 0;
        }
        seen.ringsInSkin = rings > 0 && rings == inSkin;
        seen.generated = game.level.levelGenerated->Value();
    }

    // Draws and reads every frame from the request until the new level's curtain has opened.
    std::vector<Seen> Switch(tarnwick::Runtime::EventObject<>& request) {
        std::vector<Seen> frames;
        request.Invoke();
        for (int i = 0; i < 600; ++i) {
            runtime.RunFrames(1);
            Seen seen;
            seen.curtain = Curtain();
            std::vector<engine::Rgba8> pixels;
            int w = 0, h = 0;
            EXPECT_TRUE(renderer->ReadPixels(pixels, w, h));
            int black = 0;
            for (const engine::Rgba8& p : pixels) black += std::max({p.r, p.g, p.b}) < 26 ? 1 : 0;
            seen.blackShare = pixels.empty() ? 1.0f : float(black) / float(pixels.size());
            LookAtLevel(seen);
            seen.progress = game::LevelProgress::Value().Value();
            frames.push_back(seen);
            if (seen.curtain == 0.0f) break;
        }
        return frames;
    }

    void Draw() {
        runtime.AddSystem(*renderer);
        drawing = true;
    }

    saving_test::DataFolder data;
    engine::Runtime runtime;
    engine::PhysicsWorld physics;
    engine::InputSystem input;
    engine::ScopedLogCapture log;
    content::GameAssets game{};
    std::unique_ptr<engine::Window> window = OpenWindow();
    std::unique_ptr<engine::GlRenderer> renderer = std::make_unique<engine::GlRenderer>(*window);
    bool drawing = false;
};

void ExpectCleanSwitch(const std::vector<Seen>& frames, int level) {
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().curtain, 0.0f) << "the curtain never opened";
    bool covered = false;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Seen& f = frames[i];
        SCOPED_TRACE("frame " + std::to_string(i) + " of the switch");
        EXPECT_LT(f.blackShare, 0.2f) << "a black frame";
        covered = covered || f.curtain == 1.0f;
        if (f.curtain == 1.0f) continue;
        // Something of a level shows: the new one, whole and skinned, its progress empty.
        EXPECT_TRUE(covered) << "the old level showed before the curtain closed";
        EXPECT_EQ(f.level, level);
        EXPECT_TRUE(f.generated);
        EXPECT_TRUE(f.ringsInSkin) << "a ring in another level's skin";
        EXPECT_EQ(f.progress, 0.0f);
    }
}

TEST_F(GlLevelSwitch, RetryAndNextShowNoBlackFrameAndOnlyTheNewTowerInItsSkin) {
    UntilOpen(600);
    // Part of the way down, so that the progress bar has something to forget (the first level's
    // five rings are passed in about four seconds).
    game.level.levelStartRequest->Invoke();
    runtime.RunFrames(90);
    Draw();
    ExpectCleanSwitch(Switch(*game.retryRequest), 0);
    // The next level has another skin, sky and model. "Next" follows a win, which counts the
    // level as completed first.
    game.levelsCompleted->SetValue(game.levelsCompleted->Value() + 1);
    ExpectCleanSwitch(Switch(*game.nextLevelRequest), 1);
    EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());
}

}  // namespace
