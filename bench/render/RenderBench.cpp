// Frame cost of a level at its busiest, in the game's view (about three rings of ten in sight) and
// with everything in view: the CPU side (scene step and draw list, no GL), the submission with a
// GL, and the whole frame drawn offscreen by Mesa's software renderer at 540 x 960. Run with
// LP_NUM_THREADS=2 for the figure the software-rendering goal is stated in.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "bench/render/BusyLevel.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/services/Log.h"
#include "tools/alloccount/AllocationCounter.h"

namespace {

bench::BusyView ViewOf(const benchmark::State& state) {
    return state.range(0) == 0 ? bench::BusyView::Game : bench::BusyView::AllInView;
}

void Views(benchmark::internal::Benchmark* b) {
    b->ArgName("all_in_view")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

void Report(benchmark::State& state, const engine::RenderStats& stats, std::size_t allocations,
            bool drawn) {
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    if (drawn) state.counters["triangles"] = stats.triangles;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// CPU seconds of every thread of the process: the rasteriser's threads included, whose work the
// wall time hides when the machine has cores to spare (or inflates when it has none).
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void ReportAllThreads(benchmark::State& state, double cpuSeconds) {
    state.counters["all_threads_cpu_ms"] =
        benchmark::Counter(cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

// A runtime with the busy level and an offscreen GL renderer, a few frames in.
struct OffscreenLevel {
    engine::Runtime runtime;
    engine::Window window{Settings()};
    engine::GlRenderer renderer{window};
    std::unique_ptr<bench::BusyLevel> level;

    explicit OffscreenLevel(bench::BusyView view) {
        runtime.AddSystem(renderer);
        level = std::make_unique<bench::BusyLevel>(view);
        runtime.RunFrames(3);
        renderer.Finish();
    }
    ~OffscreenLevel() { runtime.RemoveSystem(renderer); }

    static engine::WindowSettings Settings() {
        engine::Log::SetConsoleEnabled(false);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::WindowSettings settings;
        settings.headless = true;
        return settings;
    }
};

// Building the draw list alone: culling, batching, instance data, text and overlay vertices.
void BM_BuildDrawList(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    bench::BusyLevel level(ViewOf(state));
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
    Report(state, stats, alloccount::Allocations() - before, false);
}
BENCHMARK(BM_BuildDrawList)->Apply(Views);

// One whole frame step with a renderer that builds the draw list but has no GL.
void BM_FrameCpu(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    engine::NullRenderer renderer(true);
    runtime.AddSystem(renderer);
    bench::BusyLevel level(ViewOf(state));
    runtime.RunFrames(3);
    const std::size_t before = alloccount::Allocations();
    for (auto _ : state) runtime.Step(runtime.FixedFrameTime());
    Report(state, renderer.Stats(), alloccount::Allocations() - before, false);
    runtime.RemoveSystem(renderer);
}
BENCHMARK(BM_FrameCpu)->Apply(Views);

// The render submission on the CPU: one Render() (draw list, buffer uploads, GL calls, the hand-
// over to the driver), timed alone after the frame before it has finished. Mesa's software
// driver shades vertices and sorts triangles into tiles on this thread while the calls are made,
// work a GPU does on its own: that is in this figure and not in BM_FrameCpu.
void BM_SubmitGl(benchmark::State& state) {
    OffscreenLevel scene(ViewOf(state));
    const std::size_t before = alloccount::Allocations();
    for (auto _ : state) {
        scene.renderer.Finish();
        const auto start = std::chrono::steady_clock::now();
        scene.renderer.Render();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    scene.renderer.Finish();
    Report(state, scene.renderer.Stats(), alloccount::Allocations() - before, true);
}
BENCHMARK(BM_SubmitGl)->Apply(Views)->UseManualTime();

// The frame drawn to the end: step, draw list, GL calls and the software rasteriser, waited for.
void BM_FrameOffscreen(benchmark::State& state) {
    OffscreenLevel scene(ViewOf(state));
    const std::size_t before = alloccount::Allocations();
    const double cpu = ProcessCpuSeconds();
    for (auto _ : state) {
        scene.runtime.Step(scene.runtime.FixedFrameTime());
        scene.renderer.Finish();
    }
    ReportAllThreads(state, ProcessCpuSeconds() - cpu);
    Report(state, scene.renderer.Stats(), alloccount::Allocations() - before, true);
}
BENCHMARK(BM_FrameOffscreen)->Apply(Views);

// Frames back to back as a headless run draws them, never waited for here: what the renderer's
// own fencing lets the game step and the rasteriser overlap.
void BM_FrameOffscreenStream(benchmark::State& state) {
    OffscreenLevel scene(ViewOf(state));
    const std::size_t before = alloccount::Allocations();
    const double cpu = ProcessCpuSeconds();
    for (auto _ : state) scene.runtime.Step(scene.runtime.FixedFrameTime());
    scene.renderer.Finish();
    ReportAllThreads(state, ProcessCpuSeconds() - cpu);
    Report(state, scene.renderer.Stats(), alloccount::Allocations() - before, true);
}
BENCHMARK(BM_FrameOffscreenStream)->Apply(Views);

}  // namespace

BENCHMARK_MAIN();
