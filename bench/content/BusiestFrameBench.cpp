// The busiest moment of a real level: the bot plays seed 42 until a crowd of 150 figures falls
// onto a ring, then the frames of that contact (the ring shattering, the crowd bouncing off it)
// are measured one iteration each. With and without building the frame's draw list (the CPU side
// of rendering, no GL); counters give the draw calls of the frame and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "app/drivers/AutoplayBot.h"
#include "app/drivers/RunMonitor.h"
#include "app/drivers/TowerView.h"
#include "content/level/LevelScene.h"
#include "content/shared/LevelValues.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/NullRenderer.h"
#include "engine/services/Log.h"
#include "tools/alloccount/AllocationCounter.h"

namespace {

// Frames measured from just above the ring: the fall onto it, the shatter and the bounce.
constexpr int kFrames = 40;

struct BusyRun {
    engine::Runtime runtime;
    engine::PhysicsWorld physics;
    engine::InputSystem input;
    engine::NullRenderer renderer;
    std::unique_ptr<tower::RunMonitor> monitor;
    std::unique_ptr<tower::AutoplayBot> bot;
    bool ready = false;

    explicit BusyRun(bool drawLists) : renderer(drawLists) {
        engine::Log::SetConsoleEnabled(false);
        engine::Atmosphere::Reset();
        runtime.AddSystem(physics);
        runtime.AddSystem(input);
        runtime.AddSystem(renderer);
        content::RegisterLevelScenes(runtime.GetScenes(), 42);
        runtime.Assets().EnableAll();
        runtime.GetScenes().Load(content::kLevelScene);
        monitor = std::make_unique<tower::RunMonitor>(runtime);
        bot = std::make_unique<tower::AutoplayBot>(runtime, input);
        runtime.AddSystem(*monitor);
        runtime.AddSystem(*bot);
        for (int i = 0; i < 180 * 60 && !monitor->Done(); ++i) {
            runtime.RunFrames(1);
            if (AboutToHitARing()) {
                ready = true;
                break;
            }
        }
        // The host's bot is not the game: the frames measured are the game's alone.
        runtime.RemoveSystem(*bot);
        runtime.RemoveSystem(*monitor);
    }
    ~BusyRun() {
        runtime.Shutdown();
        for (engine::FrameSystem* s : {static_cast<engine::FrameSystem*>(&renderer),
                                       static_cast<engine::FrameSystem*>(&input),
                                       static_cast<engine::FrameSystem*>(&physics)})
            runtime.RemoveSystem(*s);
    }

    // A full crowd falling, a ring a few frames below.
    bool AboutToHitARing() {
        const tower::TowerView view = tower::TowerView::Look(runtime);
        if (!view.valid || view.body.count < 150 || view.body.vy >= 0.0f) return false;
        const float bottom = view.body.y + view.body.low;
        for (const tower::RingSight& ring : view.rings) {
            const float gap = bottom - (ring.y + ring.halfHeight);
            if (!ring.finish && gap > 0.0f && gap < 1.0f) return true;
        }
        return false;
    }
};

void Measure(benchmark::State& state, bool drawLists) {
    BusyRun run(drawLists);
    if (!run.ready) {
        state.SkipWithError("the level never had a full crowd over a ring");
        return;
    }
    int mostDrawCalls = 0;
    const std::size_t before = alloccount::Allocations();
    for (auto _ : state) {
        run.runtime.Step(run.runtime.FixedFrameTime());
        mostDrawCalls = std::max(mostDrawCalls, run.renderer.Stats().drawCalls);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(alloccount::Allocations() - before),
                           benchmark::Counter::kAvgIterations);
    if (drawLists) state.counters["draw_calls_most"] = mostDrawCalls;
}

void BM_BusiestFrameScriptsAndPhysics(benchmark::State& state) {
    Measure(state, false);
}
BENCHMARK(BM_BusiestFrameScriptsAndPhysics)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_BusiestFrameWithDrawList(benchmark::State& state) {
    Measure(state, true);
}
BENCHMARK(BM_BusiestFrameWithDrawList)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
