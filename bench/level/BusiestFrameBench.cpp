// Scripts and physics of one frame at the busiest moment of a level (see BusiestMoment): the
// crowd's 150 scripts and triggers on a turning tower while about 300 shards are in flight.
#include <benchmark/benchmark.h>

#include "bench/level/BusiestMoment.h"
#include "engine/services/Log.h"

namespace {

constexpr int kMeasuredCycles = 20;
constexpr int kScalingCycles = 5;
constexpr int kFramesPerSample = 10;

void Run(benchmark::State& state, bench::BusiestMoment::Ground ground,
         bench::BusiestMoment::Load load = {}) {
    engine::Log::SetConsoleEnabled(false);
    bench::BusiestMoment scene(ground, load);
    // Two whole cycles first: every shard set has burst and gone once, and Bullet's pools and
    // pair caches have grown.
    for (int i = 0; i < 2 * bench::BusiestMoment::kCycleFrames; ++i) scene.Frame();
    const long entersBefore = scene.SegmentEnters();
    double live = 0.0;
    double sleeping = 0.0;
    long samples = 0;
    long frame = 0;
    for (auto _ : state) {
        scene.Frame();
        // A look at the shards every few frames, outside the measured time.
        if (++frame % kFramesPerSample != 0) continue;
        state.PauseTiming();
        live += scene.LiveShards();
        sleeping += scene.SleepingShards();
        ++samples;
        state.ResumeTiming();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["live shards"] = samples > 0 ? live / static_cast<double>(samples) : 0.0;
    state.counters["sleeping shards"] = samples > 0 ? sleeping / static_cast<double>(samples) : 0.0;
    state.counters["segment enters/frame"] =
        static_cast<double>(scene.SegmentEnters() - entersBefore) / frames;
    state.counters["colliders"] = scene.Colliders();
    state.counters["bodies"] = scene.Bodies();
    engine::Log::SetConsoleEnabled(true);
}
void BusiestFrame(benchmark::State& state) {
    Run(state, bench::BusiestMoment::Ground::None);
}
void BusiestFrameOnAFloor(benchmark::State& state) {
    Run(state, bench::BusiestMoment::Ground::Floor);
}
// The busiest frame with one part of its load scaled: the crowd's segments, the tower's rings or
// the shards of its 25 sets (arguments in that order; the others as in the level).
// tools/bench-scaling prints these as a table with the cost of each segment, ring and live shard.
void BusiestFrameScaling(benchmark::State& state) {
    const bench::BusiestMoment::Load load{static_cast<int>(state.range(0)),
                                          static_cast<int>(state.range(1)),
                                          static_cast<int>(state.range(2))};
    Run(state, bench::BusiestMoment::Ground::None, load);
    state.counters["segments"] = load.segments;
    state.counters["rings"] = load.rings;
}

// Whole cycles only, so that every run measures the same frames.
constexpr int kFrames = kMeasuredCycles * bench::BusiestMoment::kCycleFrames;
BENCHMARK(BusiestFrame)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);
BENCHMARK(BusiestFrameOnAFloor)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

void ScalingLoads(benchmark::internal::Benchmark* b) {
    const bench::BusiestMoment::Load level;
    for (int segments : {50, 150, 300, 600, 1200, 2400})
        b->Args({segments, level.rings, level.shards});
    for (int rings : {5, 20, 40, 80, 160}) b->Args({level.segments, rings, level.shards});
    for (int shards : {0, 150, 600, 1200}) b->Args({level.segments, level.rings, shards});
}
BENCHMARK(BusiestFrameScaling)
    ->Apply(ScalingLoads)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kScalingCycles* bench::BusiestMoment::kCycleFrames);

}  // namespace
