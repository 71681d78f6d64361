// Cost of the tween system per running tween and frame.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace {

void UpdateTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Runtime runtime;
    // Each tween loops, as a 0.5 s tween would otherwise end after about 30 steps of 1/60 s.
    for (int i = 0; i < count; ++i)
        engine::Tweens::Scale(engine::SceneObject::Create("o"), {2, 2, 2}, 0.5f).SetLoopPingPong();
    runtime.RunFrames(2);
    engine::TweenSystem& system = engine::Tweens::System();
    for (auto _ : state) system.UpdateTweens(1.0f / 60.0f);
    // The count times the iterations over the time, inverted, is the time per tween: 200 tweens
    // updated 1000 times in 2 ms give 10 ns.
    state.counters["per_tween"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(UpdateTweens)->Arg(10)->Arg(200)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
