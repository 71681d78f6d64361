// Cost of raising a signal, per subscriber called, and whether raising an unchanged list touches
// the heap. Subscribers are components, so every call also checks a life token.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Signal.h"
#include "tools/alloccount/AllocationCounter.h"

namespace {

class Counter final : public engine::Component {
public:
    int total = 0;
    void Add(int v) { total += v; }
};

struct Source {
    engine::Signal<Source, int> changed;
    void Raise(int v) const { changed.Invoke(v); }
};

void SignalInvoke(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Runtime runtime;
    Source source;
    std::vector<Counter*> counters;
    for (int i = 0; i < count; ++i) {
        auto& counter = engine::SceneObject::Create("c").Attach<Counter>();
        source.changed.Add(engine::Delegate<void(int)>::Of<&Counter::Add>(&counter));
        counters.push_back(&counter);
    }
    std::size_t before = alloccount::Allocations();
    for (auto _ : state) source.Raise(1);
    std::size_t allocations = alloccount::Allocations() - before;
    benchmark::DoNotOptimize(counters.front()->total);
    state.counters["per_item"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_invoke"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(SignalInvoke)->Arg(1)->Arg(100);
