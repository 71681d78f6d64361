#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The level scene played by the bot in-process, with physics and input but nothing drawn or
// heard, exactly as the host program runs it headless.
#include "app/tower/AutoplayBot.h"
#include "app/tower/RunMonitor.h"
#include "content/level/LevelScene.h"
#include "content/level/LevelValues.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Atmosphere.h"
#include "engine/services/Log.h"

namespace tower::testing {

struct BotRun {
    // Three minutes of game time.
    static constexpr int kMostFrames = 180 * 60;

    engine::Runtime runtime;
    engine::PhysicsWorld physics;
    engine::InputSystem input;
    engine::ScopedLogCapture log;
    std::unique_ptr<RunMonitor> monitor;
    std::unique_ptr<AutoplayBot> bot;

    explicit BotRun(std::int32_t seed, std::int32_t level = 1) {
        engine::Atmosphere::Reset();
        runtime.AddSystem(physics);
        runtime.AddSystem(input);
        content::RegisterLevelScenes(runtime.GetScenes(), seed);
        content::LevelValues::Get().levelNumber->SetValue(level);
        runtime.Assets().EnableAll();
        runtime.GetScenes().Load(content::kLevelScene);
        monitor = std::make_unique<RunMonitor>(runtime, level, seed);
        bot = std::make_unique<AutoplayBot>(runtime, input);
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
        for (int i = 0; i < 600 && !content::LevelValues::Get().levelGenerated->Value(); ++i)
            runtime.RunFrames(1);
        if (rebuild) rebuild();
    }

    // Until the level is over (or three minutes have gone by); the summary line.
    std::string Play() {
        for (int i = 0; i < kMostFrames && !monitor->Done(); ++i) runtime.RunFrames(1);
        return monitor->Summary();
    }
};

}  // namespace tower::testing
