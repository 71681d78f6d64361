// Cost of the crowd of 150 segments: one layout pass (the arcs recomputed and every segment given
// its place) and one frame step (floating, gliding, growing and pulsing every segment), and whether
// either touches the heap.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/services/Log.h"
#include "tests/game/player/CrowdKit.h"
#include "tools/alloccount/AllocationCounter.h"

namespace {

// A started player whose model is a crowd of `count` segments, as the crowd's tests build it.
struct Crowd : crowd_kit::CrowdKit {
    explicit Crowd(std::int32_t count) {
        Start();
        crowd->SetColorProperty(crowd_kit::kRed);
        crowd->SetCount(count);
        runtime.RunFrames(2);
    }
};

void Report(benchmark::State& state, std::size_t allocations) {
    // An average over the whole run, so a rare allocation shows as a fraction: 5 in 1,000
    // iterations give 0.005, and only a run with none gives 0.
    state.counters["allocs_per_pass"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void CrowdLayoutPass(benchmark::State& state) {
    Crowd crowd(static_cast<std::int32_t>(state.range(0)));
    // Read once the crowd is built and warmed up, so allocations made by the setup are not
    // counted.
    const std::size_t before = alloccount::Allocations();
    for (auto _ : state) {
        // Called directly instead of through a runtime frame, so no other component or system is
        // in the figure.
        crowd.crowd->LayOutSegments();
        benchmark::ClobberMemory();
    }
    // The difference is worked out before Report() is entered, so memory taken by the counter
    // entry itself is not included.
    Report(state, alloccount::Allocations() - before);
}

void CrowdFrameStep(benchmark::State& state) {
    Crowd crowd(static_cast<std::int32_t>(state.range(0)));
    const std::size_t before = alloccount::Allocations();
    for (auto _ : state) {
        // Each iteration passes the same 1/60 s, however long the call really takes, so the step
        // does not depend on the machine's speed.
        crowd.crowd->OnFrame(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    Report(state, alloccount::Allocations() - before);
}

}  // namespace

// The argument reaches the benchmark as state.range(0) and becomes the segment count.
BENCHMARK(CrowdLayoutPass)->Arg(150)->Unit(benchmark::kMicrosecond);
BENCHMARK(CrowdFrameStep)->Arg(150)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Done before any benchmark builds its Crowd, so console logging does not mix with the results
    // or the timings.
    engine::Log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
