// Frame cost of a level at its busiest: the CPU side (scene step and draw list, no GL) and the
// whole frame drawn offscreen by Mesa's software renderer at 540 x 960.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/render/BusyLevel.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/services/Log.h"
#include "tools/alloccount/AllocationCounter.h"

namespace {

void Report(benchmark::State& state, const engine::RenderStats& stats, std::size_t allocations) {
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = stats.triangles;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// Building the draw list alone: culling, batching, instance data, text and overlay vertices.
void BM_BuildDrawList(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    bench::BusyLevel level;
    runtime.RunFrames(3);
    engine::FrameBuilder builder;
    engine::DrawList list;
    builder.Build(list);
    const std::size_t before = alloccount::Allocations();
    for (auto _ : state) {
        builder.Build(list);
        benchmark::DoNotOptimize(list.instances.data());
    }
    engine::RenderStats stats;
    stats.drawCalls = list.DrawCallCount();
    stats.instances = static_cast<int>(list.instances.size());
    Report(state, stats, alloccount::Allocations() - before);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMillisecond);

// One whole frame step with a renderer that builds the draw list but has no GL.
void BM_FrameCpu(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    engine::NullRenderer renderer(true);
    runtime.AddSystem(renderer);
    bench::BusyLevel level;
    runtime.RunFrames(3);
    const std::size_t before = alloccount::Allocations();
    for (auto _ : state) runtime.Step(runtime.FixedFrameTime());
    Report(state, renderer.Stats(), alloccount::Allocations() - before);
    runtime.RemoveSystem(renderer);
}
BENCHMARK(BM_FrameCpu)->Unit(benchmark::kMillisecond);

// The frame drawn to the end: step, draw list, GL calls and the software rasteriser.
void BM_FrameOffscreen(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Runtime runtime;
    engine::WindowSettings settings;
    settings.headless = true;
    engine::Window window(settings);
    engine::GlRenderer renderer(window);
    runtime.AddSystem(renderer);
    bench::BusyLevel level;
    runtime.RunFrames(3);
    renderer.Finish();
    const std::size_t before = alloccount::Allocations();
    for (auto _ : state) {
        runtime.Step(runtime.FixedFrameTime());
        renderer.Finish();
    }
    Report(state, renderer.Stats(), alloccount::Allocations() - before);
    runtime.RemoveSystem(renderer);
}
BENCHMARK(BM_FrameOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
