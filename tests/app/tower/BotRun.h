#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The game played by the bot in-process, from the init scene through the start screen, with
// physics and input but nothing drawn or heard, exactly as the host program runs it headless.
// The standalone level can be played instead.
#include "app/drivers/AutoplayBot.h"
#include "app/drivers/PlayedLevel.h"
#include "app/drivers/RunMonitor.h"
#include "content/init/InitScene.h"
#include "content/level/GameLevels.h"
#include "content/level/LevelScene.h"
#include "content/shared/GameAssets.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Atmosphere.h"
#include "engine/services/Log.h"
#include "tests/framework/saving/SaveFixture.h"

namespace tower::testing {

struct BotRun {
    // Three minutes of game time a level.
    static constexpr int kMostFrames = 180 * 60;
    enum class Mode { Game, Standalone };

    // First in, last out: the game saves into a folder of the run's own, so that no earlier
    // run's progress decides where it starts.
    saving_test::DataFolder data;
    engine::Runtime runtime;
    engine::PhysicsWorld physics;
    engine::InputSystem input;
    engine::ScopedLogCapture log;
    std::unique_ptr<RunMonitor> monitor;
    std::unique_ptr<AutoplayBot> bot;
    int levels;

    // The game, starting at level `level` with `seed` for the first level played; or the
    // standalone level with that seed and number.
    explicit BotRun(std::int32_t seed, std::int32_t level = 1, int levelsToPlay = 1,
                    Mode mode = Mode::Game,
                    const tower::PlayerStyle& style = tower::PlayerStyle::Expert())
        : levels(levelsToPlay) {
        engine::Atmosphere::Reset();
        runtime.AddSystem(physics);
        runtime.AddSystem(input);
        if (mode == Mode::Game) {
            content::RegisterGameScenes(runtime.GetScenes(), seed);
            const content::GameAssets game = content::GameAssets::Get();
            const auto count = static_cast<std::int32_t>(content::GameLevels::Entries().size());
            game.currentLevelId->SetValue((level - 1) % count);
            game.levelsCompleted->SetValue(level - 1);
        } else {
            content::RegisterLevelScenes(runtime.GetScenes(), seed);
            content::LevelValues::Get().levelNumber->SetValue(level);
        }
        runtime.Assets().EnableAll();
        runtime.GetScenes().Load(mode == Mode::Game ? content::kInitScene : content::kLevelScene);
        monitor = std::make_unique<RunMonitor>(runtime, levelsToPlay);
        bot = std::make_unique<AutoplayBot>(runtime, input, levelsToPlay, style);
        runtime.AddSystem(*monitor);
        runtime.AddSystem(*bot);
    }
    ~BotRun() {
        runtime.Shutdown();
        runtime.RemoveSystem(*bot);
        runtime.RemoveSystem(*monitor);
        bot.reset();
        monitor.reset();
        runtime.RemoveSystem(input);
        runtime.RemoveSystem(physics);
    }

    // Frames until the tower stands (before the bot's tap), then `rebuild` may change it.
    void WaitForTheTower(const std::function<void()>& rebuild) {
        for (int i = 0; i < 600 && !Generated(); ++i) runtime.RunFrames(1);
        if (rebuild) rebuild();
    }
    bool Generated() {
        return PlayedLevel::Find(runtime) != nullptr &&
               content::LevelValues::Get().levelGenerated->Value();
    }

    // Until the levels are over (or three minutes a level have gone by); the summary line of
    // the last level.
    std::string Play() {
        for (int i = 0; i < kMostFrames * levels && !monitor->Done(); ++i) runtime.RunFrames(1);
        return monitor->Summary();
    }
};

}  // namespace tower::testing
