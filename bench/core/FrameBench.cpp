// Cost of the frame loop itself: frame-step callbacks and routine resumes, and whether a steady
// frame touches the heap.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "tools/alloccount/AllocationCounter.h"

namespace {

class Ticker final : public engine::Component {
public:
    float total = 0.0f;
    void OnFrame(float stepSeconds) override { total += stepSeconds; }
};

class Waiter final : public engine::Component {
public:
    int resumes = 0;
    void OnStart() override { StartRoutine(Loop()); }

private:
    engine::Routine Loop() {
        for (;;) {
            co_await engine::NextFrame();
            ++resumes;
        }
    }
};

template <class T>
void RunFrames(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Runtime runtime;
    for (int i = 0; i < count; ++i) engine::SceneObject::Create("o").Attach<T>();
    runtime.RunFrames(3);  // starts done, queues grown
    std::size_t before = alloccount::Allocations();
    for (auto _ : state) runtime.Step(1.0f / 60.0f);
    std::size_t allocations = alloccount::Allocations() - before;
    // Seconds per component callback or routine resume (shown with an SI prefix: "13n" = 13 ns).
    state.counters["per_item"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void FrameStepCallbacks(benchmark::State& state) {
    RunFrames<Ticker>(state);
}
void RoutineResumes(benchmark::State& state) {
    RunFrames<Waiter>(state);
}

// An empty frame: the loop's fixed cost, to subtract from the two above.
void EmptyFrame(benchmark::State& state) {
    engine::Runtime runtime;
    for (auto _ : state) runtime.Step(1.0f / 60.0f);
}

}  // namespace

BENCHMARK(FrameStepCallbacks)->Arg(1000);
BENCHMARK(RoutineResumes)->Arg(1000);
BENCHMARK(EmptyFrame);

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
