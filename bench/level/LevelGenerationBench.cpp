// Cost of building a whole level tower from the authored templates (pillar, 10 rings, 60 gates
// with shards and labels) and of a steady frame of a built level.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "content/level/LevelScene.h"
#include "content/shared/LevelValues.h"
#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Log.h"
#include "game/level/GenerationSettings.h"
#include "game/level/LevelGenerator.h"
#include "tools/alloccount/AllocationCounter.h"

namespace {

struct LoadedLevel {
    engine::Runtime runtime;
    engine::PhysicsWorld physics;

    LoadedLevel() {
        engine::Log::SetConsoleEnabled(false);
        runtime.AddSystem(physics);
        content::RegisterLevelScenes(runtime.GetScenes(), 1234);
        runtime.Assets().EnableAll();
        runtime.GetScenes().Load(content::kLevelScene);
        while (!content::LevelValues::Get().levelGenerated->Value()) runtime.RunFrames(1);
    }
    ~LoadedLevel() {
        runtime.RemoveSystem(physics);
        engine::Log::SetConsoleEnabled(true);
    }
};

// A generator of its own that builds the level's tower in one go.
game::LevelGenerator& SyncGenerator(engine::Runtime& runtime) {
    engine::BuildScope scope;
    auto& generator = engine::SceneObject::Create("bench_generator").Attach<game::LevelGenerator>();
    generator._settings = runtime.Assets().Find<game::GenerationSettings>("level/generation");
    generator._levelNumber = content::LevelValues::Get().levelNumber;
    generator._async = false;
    generator._seed = tarnwick::Runtime::VariableRef<std::int32_t>(99);
    return generator;
}

void GenerateTower(benchmark::State& state) {
    LoadedLevel level;
    game::LevelGenerator& generator = SyncGenerator(level.runtime);
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = alloccount::Allocations();
        generator.Generate();
        allocations += alloccount::Allocations() - before;
        state.PauseTiming();
        engine::Transform& t = generator.GetTransform();
        for (int i = t.ChildCount() - 1; i >= 0; --i) engine::Destroy(t.Child(i).Owner());
        level.runtime.RunFrames(1);
        state.ResumeTiming();
    }
    // Heap allocations through operator new (the physics library allocates on its own besides).
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(GenerateTower)->Unit(benchmark::kMillisecond);

void SteadyLevelFrame(benchmark::State& state) {
    LoadedLevel level;
    level.runtime.RunFrames(3);
    for (auto _ : state) level.runtime.Step(1.0f / 60.0f);
}
BENCHMARK(SteadyLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
