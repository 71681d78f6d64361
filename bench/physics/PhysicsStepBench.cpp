// One physics step of the game's heaviest scene: the player's body with 150 segment triggers,
// 80 gate triggers on a tower that turns every frame, and 300 ring shards in flight.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr float kStep = 0.02f;
constexpr int kSegments = 150;
constexpr int kGates = 80;
constexpr int kRings = 25;
constexpr int kShardsPerRing = 12;
// Shards vanish three seconds after a burst; here the same rings burst again.
constexpr int kStepsPerBurst = 150;
constexpr int kStepsPerBounce = 50;
constexpr float kTowerDegreesPerStep = 2.0f;
constexpr float kPlayerRadius = 2.4f;

Vector3 OnCircle(float radius, float degrees, float y) {
    const float a = glm::radians(degrees);
    return {radius * std::cos(a), y, -radius * std::sin(a)};
}

// What the player's contact handler costs at least: it hears of every gate a segment enters.
class EnterCounter final : public engine::Component {
public:
    void OnTriggerContact(engine::Collider& /*other*/) override { ++enters; }
    long enters = 0;
};

// With `debris`, the shards sit on a layer of their own that does not meet itself, as the game's
// debris does; without, every two shards that come near make a pair.
class TowerScene {
public:
    static constexpr int kDebrisLayer = 8;

    explicit TowerScene(bool debris) {
        _runtime.SetFixedFrameTime(kStep);
        _runtime.AddSystem(_world);
        if (debris) _world.SetLayersCollide(kDebrisLayer, kDebrisLayer, false);
        BuildTower();
        BuildPlayer();
        BuildShards(debris);
        Burst();
    }
    ~TowerScene() {
        _runtime.Shutdown();
        _runtime.RemoveSystem(_world);
    }

    void Step() {
        _tower->GetTransform().RotateAroundUp(kTowerDegreesPerStep);
        if (++_steps % kStepsPerBounce == 0) _player->SetVelocity(-_player->Velocity());
        if (_steps % kStepsPerBurst == 0) Burst();
        _runtime.Step(kStep);
    }

    long Enters() const { return _enters->enters; }
    int Colliders() const { return _world.ColliderCount(); }
    int Bodies() const { return _world.BodyCount(); }

private:
    void BuildTower() {
        _tower = &SceneObject::Create("tower");
        for (int i = 0; i < kGates; ++i) {
            auto& gate = SceneObject::Create("gate", &_tower->GetTransform());
            const float degrees = 37.0f * static_cast<float>(i);
            gate.GetTransform().SetLocalPosition(OnCircle(kPlayerRadius, degrees, -0.5f * i));
            gate.GetTransform().SetLocalRotation(engine::YawDegrees(degrees));
            auto& box = gate.Attach<engine::BoxCollider>();
            box.SetSize({0.3f, 1.4f, 2.8f});
            box.SetIsTrigger(true);
        }
    }

    void BuildPlayer() {
        auto& player = SceneObject::Create("player");
        player.GetTransform().SetPosition(OnCircle(kPlayerRadius, 90.0f, 0.0f));
        _player = &player.Attach<engine::Rigidbody>();
        _enters = &player.Attach<EnterCounter>();
        _player->SetMass(0.5f);
        _player->SetAffectedByGravity(false);
        _player->SetVelocity({0.0f, -5.0f, 0.0f});
        // Arcs about the centre, as the crowd lays out its segments.
        for (int i = 0; i < kSegments; ++i) {
            auto& segment = SceneObject::Create("segment", &player.GetTransform());
            const int arc = i / 15;
            const float degrees = 45.0f + 6.0f * static_cast<float>(i % 15);
            segment.GetTransform().SetLocalPosition(OnCircle(1.1f + 0.1f * arc, degrees, 0.0f));
            auto& sphere = segment.Attach<engine::SphereCollider>();
            sphere.SetRadius(0.12f);
            sphere.SetIsTrigger(true);
        }
    }

    void BuildShards(bool debris) {
        for (int ring = 0; ring < kRings; ++ring)
            for (int i = 0; i < kShardsPerRing; ++i) {
                auto& shard = SceneObject::Create("shard");
                if (debris) shard.SetLayer(kDebrisLayer);
                shard.Attach<engine::BoxCollider>().SetSize({0.6f, 0.4f, 0.6f});
                auto& body = shard.Attach<engine::Rigidbody>();
                _shards.push_back(&body);
            }
    }

    // Every ring breaks at once into sector shards that fly outward and up.
    void Burst() {
        for (std::size_t s = 0; s < _shards.size(); ++s) {
            const int ring = static_cast<int>(s) / kShardsPerRing;
            const float degrees = 30.0f * static_cast<float>(s % kShardsPerRing);
            const Vector3 centre(0.0f, -1.0f * static_cast<float>(ring), 0.0f);
            const Vector3 at = centre + OnCircle(kPlayerRadius, degrees, 0.0f);
            engine::Rigidbody& body = *_shards[s];
            body.GetTransform().SetPositionAndRotation(at, engine::YawDegrees(degrees));
            body.SetVelocity(Vector3(0.0f));
            body.SetAngularVelocity(Vector3(0.0f));
            body.PushFromBlast(500.0f, centre, 500.0f, 0.5f);
        }
    }

    engine::Runtime _runtime;
    engine::PhysicsWorld _world;
    SceneObject* _tower = nullptr;
    engine::Rigidbody* _player = nullptr;
    EnterCounter* _enters = nullptr;
    std::vector<engine::Rigidbody*> _shards;
    int _steps = 0;
};

void BM_TowerPhysicsStep(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    TowerScene scene(state.range(0) == 1);
    // One full burst cycle first, so that Bullet's pools and pair caches have grown.
    for (int i = 0; i < kStepsPerBurst; ++i) scene.Step();
    const long entersBefore = scene.Enters();
    for (auto _ : state) scene.Step();
    state.counters["player enters/step"] =
        benchmark::Counter(static_cast<double>(scene.Enters() - entersBefore) /
                           static_cast<double>(state.iterations()));
    state.counters["colliders"] = scene.Colliders();
    state.counters["bodies"] = scene.Bodies();
    state.SetLabel("one frame with one 0.02 s physics step");
}
BENCHMARK(BM_TowerPhysicsStep)
    ->ArgName("debris")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// 300 shards at rest on a floor, as debris that has come down: what a step costs while they are
// awake (woken every step) and once they sleep.
class RestingShards {
public:
    static constexpr int kShards = 300;
    static constexpr int kSettleSteps = 250;

    RestingShards() {
        _runtime.SetFixedFrameTime(kStep);
        _runtime.AddSystem(_world);
        auto& floor = SceneObject::Create("floor");
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.Attach<engine::BoxCollider>().SetSize({60.0f, 1.0f, 60.0f});
        for (int i = 0; i < kShards; ++i) {
            auto& shard = SceneObject::Create("shard");
            const float x = 1.5f * static_cast<float>(i % 20) - 15.0f;
            const float z = 1.5f * static_cast<float>(i / 20) - 11.0f;
            shard.GetTransform().SetPositionAndRotation({x, 0.6f, z},
                                                        engine::YawDegrees(17.0f * i));
            shard.Attach<engine::BoxCollider>().SetSize({0.6f, 0.4f, 0.6f});
            _shards.push_back(&shard.Attach<engine::Rigidbody>());
        }
        for (int i = 0; i < kSettleSteps; ++i) _runtime.Step(kStep);
    }
    ~RestingShards() {
        _runtime.Shutdown();
        _runtime.RemoveSystem(_world);
    }

    void Step(bool keepAwake) {
        if (keepAwake)
            for (engine::Rigidbody* shard : _shards) shard->Wake();
        _runtime.Step(kStep);
    }
    int Sleeping() const {
        int sleeping = 0;
        for (const engine::Rigidbody* shard : _shards) sleeping += shard->IsResting();
        return sleeping;
    }

private:
    engine::Runtime _runtime;
    engine::PhysicsWorld _world;
    std::vector<engine::Rigidbody*> _shards;
};

void BM_RestingShardsStep(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const bool keepAwake = state.range(0) == 0;
    RestingShards scene;
    for (auto _ : state) scene.Step(keepAwake);
    state.counters["sleeping"] = scene.Sleeping();
    state.SetLabel(keepAwake ? "kept awake" : "left to sleep");
}
BENCHMARK(BM_RestingShardsStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
