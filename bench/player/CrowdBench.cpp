// Cost of the crowd of 150 segments: one layout pass (the arcs recomputed and every segment given
// its place) and one frame step (floating, gliding, growing and pulsing every segment), and whether
// either touches the heap.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/animation/PoseController.h"
#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Log.h"
#include "framework/physics/PropertyBlockSetter.h"
#include "framework/values/EventObject.h"
#include "framework/values/ValueObjects.h"
#include "game/player/Player.h"
#include "game/player/PlayerFinisher.h"
#include "game/player/PlayerModelSelector.h"
#include "game/player/PlayerSegments.h"
#include "tools/alloccount/AllocationCounter.h"

namespace {

using tarnwick::Runtime::IntObject;

// A started player whose model is a crowd of `count` segments built the way content builds them.
struct Crowd {
    // Members are initialised in the order they are declared, and the references below come from
    // runtime.Assets(), so runtime has to stay first. For the same reason it is destroyed last,
    // after physics.
    engine::Runtime runtime;
    engine::PhysicsWorld physics;
    engine::Mesh& mesh = runtime.Assets().Create<engine::Mesh>("figure");
    engine::Material& material = runtime.Assets().Create<engine::Material>("segment");
    engine::PoseController& animation = runtime.Assets().Create<engine::PoseController>("segment");
    game::PlayerSegmentsSettings& settings =
        runtime.Assets().Create<game::PlayerSegmentsSettings>("crowd");
    // Set by Build() and not owned here; it is null until the constructor has run that far.
    game::PlayerSegments* crowd = nullptr;

    explicit Crowd(std::int32_t count) {
        runtime.AddSystem(physics);
        engine::MeshShapes::Box(mesh);
        animation.AddFloat("jump");
        {
            // The inner braces end the scope before the first frame runs, so by then the whole
            // hierarchy exists and Build() has filled in its fields.
            engine::BuildScope scope;
            Build();
        }
        // One frame runs before the crowd gets its colour and count, and two more follow, so the
        // work of the first frames stays out of the timed loops.
        runtime.RunFrames(1);
        crowd->SetColorProperty({1, 0, 0, 1});
        crowd->SetCount(count);
        runtime.RunFrames(2);
    }
    ~Crowd() {
        runtime.Shutdown();
        // physics is destroyed before runtime, so it has to be taken out of the system list here
        // or runtime would be left holding a dead reference.
        runtime.RemoveSystem(physics);
    }

    engine::Template<game::PlayerSegment> Segment() {
        // The lambda keeps this and reads mesh, material and animation each time a segment is
        // made, so the Crowd must outlive the template and stay at its address.
        return {"segment", [this](engine::SceneObject& root) -> game::PlayerSegment& {
                    auto& segment = root.AddComponent<game::PlayerSegment>();
                    auto& animator = root.AddComponent<engine::Animator>();
                    animator.SetController(&animation);
                    segment._animator = animator;
                    auto& box = root.AddComponent<engine::BoxCollider>();
                    box.SetIsTrigger(true);
                    segment._collider = engine::Ref<engine::Collider>(&box);
                    auto& burst = root.AddComponent<engine::ParticleSystem>();
                    // The burst must not start by itself when a segment is enabled, or its
                    // particles would add to the frames.
                    burst.main.playOnEnable = false;
                    segment._onDeadParticles = burst;
                    // The visible part is a child of its own: _model points to it, while the
                    // collider, animator and particles sit on the root.
                    auto& figure = engine::SceneObject::Create("figure", &root.GetTransform());
                    auto& renderer = figure.AddComponent<engine::MeshDrawer>();
                    renderer.SetMesh(&mesh);
                    // All segments share one mesh and one material; a colour for a single segment
                    // goes through the property block setter below.
                    renderer.SetSharedMaterials({&material});
                    segment._colorSetter =
                        figure.AddComponent<tarnwick::Runtime::Other::PropertyBlockSetter>();
                    segment._model = figure;
                    return segment;
                }};
    }

    void Build() {
        auto& root = engine::SceneObject::Create("player");
        auto& body = root.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        auto& base = root.AddComponent<engine::SphereCollider>();
        base.SetIsTrigger(true);
        auto& selector = root.AddComponent<game::PlayerModelSelector>();
        auto& player = root.AddComponent<game::Player>();
        root.AddComponent<game::PlayerFinisher>();
        auto& object = engine::SceneObject::Create("crowd", &root.GetTransform());
        // Has to come before the selector is wired, because _modelController is made from this
        // pointer.
        crowd = &object.AddComponent<game::PlayerSegments>();
        crowd->_segmentTemplate = Segment();
        crowd->_settings = settings;
        crowd->_skins = {{0.2f, 0.6f, 1.0f, 1.0f}};
        selector._count = tarnwick::Runtime::VariableRef<std::int32_t>::Of(
            runtime.Assets().Create<IntObject>("count"));
        selector._rigidbody = body;
        selector._baseCollider = engine::Ref<engine::Collider>(&base);
        selector._iconIndex = runtime.Assets().Create<IntObject>("icon");
        selector._countPrefix = runtime.Assets().Create<tarnwick::Runtime::StringObject>("prefix");
        auto& level = runtime.Assets().Create<IntObject>("level");
        level.SetValue(1);
        selector._levelNumber = level;
        selector._modelController = engine::Ref<game::PlayerModelControllerBase>(crowd);
        player._onLevelFail = runtime.Assets().Create<tarnwick::Runtime::EventObject<>>("fail");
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
