#include "app/drivers/MonkeyRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/UiScene.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/Menu.h"

namespace tower {
namespace {

constexpr int kMonkeyFrames = 50;

// A runtime whose ui scene holds a start screen that is open or not, and nothing that would
// ever change that.
struct StartScreenFixture {
    engine::Runtime runtime;

    explicit StartScreenFixture(bool open) {
        runtime.GetScenes().Register(content::kUiScene, [open](engine::Scene&) {
            auto& screen = engine::SceneObject::Create(content::UiNames::kStartScreen);
            screen.Attach<tarnwick::Runtime::UI::Menu>();
            screen.SetActive(open);
        });
        runtime.GetScenes().Load(content::kUiScene);
        runtime.Step(runtime.FixedFrameTime());
    }

    // Frames stepped until the run is done.
    std::int64_t Run(MonkeyRun& monkey) {
        std::vector<SDL_Event> events;
        const std::int64_t first = runtime.Time().frameNumber;
        for (;;) {
            events.clear();
            monkey.BeforeFrame(events);
            if (monkey.Done()) break;
            runtime.Step(runtime.FixedFrameTime());
        }
        return runtime.Time().frameNumber - first;
    }
};

TEST(MonkeyRun, EndsRightAfterItsFramesWhenTheStartScreenShows) {
    StartScreenFixture game(true);
    MonkeyRun monkey(game.runtime, 4, kMonkeyFrames, 540, 960);
    // The monkey's frames, the frame that lets go, and the one that finds the start screen.
    EXPECT_EQ(game.Run(monkey), kMonkeyFrames + 1);
    EXPECT_FALSE(monkey.Stuck());
    EXPECT_EQ(
        monkey.Summary().rfind("monkey seed 4: 50 frames, 0 more to the start screen; 1 start "
                               "screens, at most 1 frames apart;",
                               0),
        0u)
        << monkey.Summary();
}

TEST(MonkeyRun, AStartScreenThatNeverComesBackIsStuck) {
    StartScreenFixture game(false);
    MonkeyRun monkey(game.runtime, 4, kMonkeyFrames, 540, 960);
    const std::int64_t frames = game.Run(monkey);
    EXPECT_TRUE(monkey.Stuck());
    EXPECT_NEAR(double(frames), double(MonkeyRun::kMostFramesWithoutStartScreen), 2.0);
    EXPECT_NE(monkey.Summary().find("STUCK: no start screen for 10800 frames"), std::string::npos)
        << monkey.Summary();
}

// The engine showcase has no start screen to come back to.
TEST(MonkeyRun, AGameWithoutAnInterfaceSceneIsNeverStuck) {
    engine::Runtime runtime;
    MonkeyRun monkey(runtime, 4, kMonkeyFrames, 540, 960);
    std::vector<SDL_Event> events;
    int frames = 0;
    while (frames < 1000) {
        events.clear();
        monkey.BeforeFrame(events);
        if (monkey.Done()) break;
        runtime.Step(runtime.FixedFrameTime());
        ++frames;
    }
    EXPECT_TRUE(monkey.Done());
    EXPECT_FALSE(monkey.Stuck());
    EXPECT_EQ(frames, kMonkeyFrames + 1);
    EXPECT_NE(monkey.Summary().find("; no start screen in this scene; "), std::string::npos)
        << monkey.Summary();
}

}  // namespace
}  // namespace tower
