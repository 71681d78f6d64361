/*
 * Builds a turning tower of rings, a player with its crowd and sets of ring shards, then replays
 * the same cycle of bursts over them. The constructor makes the shared assets, builds the scene,
 * runs two frames and only then sets the player moving. From there Frame drives everything: it
 * turns the tower, bursts the set that is due and steps the runtime. The counting methods only
 * read, so they can be called between frames.
 */
#include "bench/level/BusiestMoment.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/PoseController.h"
#include "engine/core/BuildScope.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ParticleSystem.h"
#include "framework/physics/Hitbox.h"
#include "framework/physics/PropertyBlockSetter.h"
#include "framework/physics/Ragdoll.h"
#include "framework/values/EventObject.h"
#include "framework/values/ValueObjects.h"
#include "game/level/Pillar.h"
#include "game/platforms/Layers.h"
#include "game/platforms/ShardSet.h"
#include "game/player/Player.h"
#include "game/player/PlayerModelSelector.h"
#include "game/player/PlayerSegments.h"

namespace bench {

namespace {

using engine::SceneObject;
using engine::Vector3;

// The level's ring and gate sizes.
constexpr float kPillarRadius = 1.2f;
constexpr float kRingInner = 1.22f;
constexpr float kRingOuter = 3.6f;
constexpr float kRingThickness = 0.4f;
constexpr float kRingSpacing = 1.5f;
// Close to the middle of a ring's width, (1.22 + 3.6) / 2 = 2.41. Player and gates share this
// radius, so the turning tower sweeps the gates through the player's column.
constexpr float kFallRadius = 2.4f;
constexpr float kShardMass = 1.0f;
constexpr float kShardsForce = 500.0f;
constexpr float kShardsUpForceMod = 0.5f;
constexpr float kShardsLifetime = 3.0f;

constexpr float kTowerDegreesPerFrame = 2.0f;
constexpr float kPlayerSpeed = 5.0f;
constexpr int kStepsPerTurnBack = 50;
// Where the pillar ends with 10 rings: the lowest ring is at -13.5 and the pillar goes 2.5 m
// further. It does not follow a scaled ring count.
constexpr float kFloorTop = -16.0f;

// The minus on z makes the angle run the way a right-handed turn about y carries the x axis: 90
// degrees gives (0, y, -radius).
Vector3 OnCircle(float radius, float degrees, float y) {
    const float a = glm::radians(degrees);
    return {radius * std::cos(a), y, -radius * std::sin(a)};
}

// Ring 0 is at height 0 and the others go down from it, so ring 9 is at -13.5.
float RingY(int ring) {
    return -kRingSpacing * static_cast<float>(ring);
}

// The box that holds one ring sector of `sweep` degrees centred on angle 0.
Vector3 SectorBox(float inner, float outer, float height, float sweep) {
    // The chord at the outer edge: a 60 degree sector gives 2 * 3.6 * sin 30 = 3.6 m. The box
    // keeps that width all the way in, so neighbouring boxes overlap near the axis.
    const float chord = 2.0f * outer * std::sin(glm::radians(sweep * 0.5f));
    return {outer - inner, height, chord};
}

// On the elements' layer, as the level's elements put their hitboxes.
void Hitbox(SceneObject& object, const Vector3& size) {
    object.SetLayer(game::Layers::kElements);
    auto& box = object.Attach<engine::BoxCollider>();
    box.SetSize(size);
    // A trigger reports the overlap without pushing back, so the player passes through rings and
    // gates and only its schedule turns it round.
    box.SetIsTrigger(true);
    object.Attach<tarnwick::Runtime::Interactions::Hitbox>().collider = box;
}

// Sends the player back every 50 physics steps, as the bounces of the level do.
class PlayerSchedule final : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> body;
    void OnPhysicsStep(float /*physicsStepSeconds*/) override {
        if (++_steps % kStepsPerTurnBack == 0) body->SetVelocity(-body->Velocity());
    }

private:
    int _steps = 0;
};

// Sits on the player's root and is never reset, so a reader takes the difference of two readings.
class EnterCounter final : public engine::Component {
public:
    void OnTriggerContact(engine::Collider& /*other*/) override { ++enters; }
    long enters = 0;
};

}  // namespace

// References to assets that the runtime's registry creates. The crowd's template keeps a reference
// to this struct, so it must stay in place for as long as figures can be built.
struct BusiestMoment::Assets {
    engine::Mesh& figure;
    engine::Material& material;
    engine::PoseController& animation;
    game::PlayerSegmentsSettings& settings;
};

// Shards are shared out evenly, rounded to the nearest whole number per set: with 25 sets, 150
// shards give (150 + 12) / 25 = 6 each, and 12 or fewer give none. A negative load counts as 0.
BusiestMoment::BusiestMoment(Ground ground, Load load)
    : _load(load), _shardsPerSet((std::max(load.shards, 0) + kShardSets / 2) / kShardSets) {
    // Burst takes a remainder by the ring count, and the pillar's length needs a lowest ring, so
    // there is at least one.
    _load.rings = std::max(_load.rings, 1);
    _runtime.AddSystem(_physics);
    _runtime.SetFixedFrameTime(1.0f / 60.0f);
    engine::AssetRegistry& assets = _runtime.Assets();
    _assets = std::make_unique<Assets>(
        Assets{assets.Create<engine::Mesh>("figure"), assets.Create<engine::Material>("segment"),
               assets.Create<engine::PoseController>("segment"),
               assets.Create<game::PlayerSegmentsSettings>("crowd")});
    engine::MeshShapes::Box(_assets->figure);
    _assets->animation.AddFloat("jump");
    {
        engine::BuildScope scope;
        BuildTower();
        if (ground == Ground::Floor) BuildFloor();
        BuildPlayer();
        BuildShards();
    }
    _runtime.RunFrames(1);
    // Needs the crowd and its template from BuildPlayer. The frame after it runs with the full
    // crowd before the first call of Frame.
    _crowd->SetCount(_load.segments);
    _runtime.RunFrames(1);
    // Last, so that the two set-up frames run before the fall begins. PlayerSchedule only flips
    // this velocity, so without it the player would have nothing to turn back.
    _player->SetVelocity({0.0f, -kPlayerSpeed, 0.0f});
}

BusiestMoment::~BusiestMoment() {
    // Before the physics system is removed, so that the scene shuts down with it still registered.
    _runtime.Shutdown();
    _runtime.RemoveSystem(_physics);
}

void BusiestMoment::BuildTower() {
    _tower = &SceneObject::Create("tower");
    // As the level's tower: one kinematic body, so that its colliders turn with it as one.
    _tower->Attach<engine::Rigidbody>().SetIsMovedByCode(true);
    auto& pillar = SceneObject::Create("pillar", &_tower->GetTransform());
    // The game's pillar puts itself on the tower's layer.
    pillar.Attach<game::Pillar>();
    auto& capsule = pillar.Attach<engine::CapsuleCollider>();
    capsule.SetRadius(kPillarRadius);
    // From 2 m above the top ring to 2.5 m below the lowest: 18 m for the level's 10 rings.
    const float top = 2.0f;
    const float bottom = RingY(_load.rings - 1) - 2.5f;
    // The capsule is centred on its object, so the object goes halfway: with 10 rings, from 2 to
    // -16, at -7.
    pillar.GetTransform().SetLocalPosition({0.0f, 0.5f * (top + bottom), 0.0f});
    capsule.SetHeight(top - bottom);
    for (int ring = 0; ring < _load.rings; ++ring) {
        auto& platform = SceneObject::Create("platform", &_tower->GetTransform());
        platform.GetTransform().SetLocalPosition({0.0f, RingY(ring), 0.0f});
        // One square box over the whole ring, so a fall meets it at any angle of the tower.
        Hitbox(platform, {2 * kRingOuter, kRingThickness, 2 * kRingOuter});
        for (int g = 0; g < kGatesPerRing; ++g) {
            auto& gate = SceneObject::Create("multiplier", &_tower->GetTransform());
            // Gates are 60 degrees apart and each ring starts 15 degrees further round: gate 0 of
            // ring 6 is at 90 degrees, half a spacing below its ring at -9.75.
            const float degrees = 60.0f * static_cast<float>(g) + 15.0f * static_cast<float>(ring);
            gate.GetTransform().SetLocalPosition(
                OnCircle(kFallRadius, degrees, RingY(ring) - 0.5f * kRingSpacing));
            gate.GetTransform().SetLocalRotation(engine::YawDegrees(degrees));
            Hitbox(gate, {0.3f, 1.4f, 2.8f});
        }
    }
}

void BusiestMoment::BuildFloor() {
    auto& floor = SceneObject::Create("floor");
    // The box is 1 m thick about its centre, so the centre lies half a metre below the top.
    floor.GetTransform().SetPosition({0.0f, kFloorTop - 0.5f, 0.0f});
    floor.Attach<engine::BoxCollider>().SetSize({60.0f, 1.0f, 60.0f});
}

void BusiestMoment::BuildPlayer() {
    auto& root = SceneObject::Create("player");
    root.GetTransform().SetPosition(OnCircle(kFallRadius, 90.0f, 0.0f));
    auto& body = root.Attach<engine::Rigidbody>();
    // With no gravity the speed stays as set between two turns of the schedule.
    body.SetAffectedByGravity(false);
    body.SetMass(0.5f);
    _player = &body;
    auto& base = root.Attach<engine::SphereCollider>();
    base.SetIsTrigger(true);
    auto& selector = root.Attach<game::PlayerModelSelector>();
    auto& player = root.Attach<game::Player>();
    // The schedule moves the body; the player's own pull while falling would bend it.
    player._fallMultiplier = 0.0f;
    root.Attach<PlayerSchedule>().body = body;
    root.Attach<EnterCounter>();

    auto& object = SceneObject::Create("crowd", &root.GetTransform());
    auto& crowd = object.Attach<game::PlayerSegments>();
    _crowd = &crowd;
    Assets& a = *_assets;
    // Run for each figure, possibly after this method has returned, so it captures only the assets
    // struct and no other local. All figures share one mesh, one material and one controller.
    crowd._segmentTemplate = {
        "segment", [&a](SceneObject& segmentRoot) -> game::PlayerSegment& {
            auto& segment = segmentRoot.Attach<game::PlayerSegment>();
            auto& animator = segmentRoot.Attach<engine::Animator>();
            animator.SetController(&a.animation);
            segment._animator = animator;
            auto& sphere = segmentRoot.Attach<engine::SphereCollider>();
            sphere.SetRadius(0.12f);
            sphere.SetIsTrigger(true);
            segment._collider = engine::Ref<engine::Collider>(&sphere);
            auto& puff = segmentRoot.Attach<engine::ParticleSystem>();
            puff.main.playOnActivate = false;
            segment._onDeadParticles = puff;
            auto& figure = SceneObject::Create("figure", &segmentRoot.GetTransform());
            auto& renderer = figure.Attach<engine::MeshDrawer>();
            renderer.SetMesh(&a.figure);
            renderer.SetMaterials({&a.material});
            segment._colorSetter = figure.Attach<tarnwick::Runtime::Other::PropertyBlockSetter>();
            segment._model = figure;
            return segment;
        }};
    // The level shows at most 150; a larger crowd here is for the cost of each segment.
    a.settings.maxSegmentsVisualCount = std::max(a.settings.maxSegmentsVisualCount, _load.segments);
    // Raised together with the visual limit above, and only upwards: a load of 50 leaves both
    // defaults alone.
    crowd._maxCount = std::max(crowd._maxCount, _load.segments);
    crowd._settings = a.settings;
    crowd._skins = {{0.2f, 0.6f, 1.0f, 1.0f}};
    engine::AssetRegistry& assets = _runtime.Assets();
    // The selector gets its own count object, but the constructor sizes the crowd directly through
    // _crowd.
    selector._count = tarnwick::Runtime::VariableRef<std::int32_t>::Of(
        assets.Create<tarnwick::Runtime::IntObject>("count"));
    selector._rigidbody = body;
    selector._baseCollider = engine::Ref<engine::Collider>(&base);
    selector._iconIndex = assets.Create<tarnwick::Runtime::IntObject>("icon");
    selector._countPrefix = assets.Create<tarnwick::Runtime::StringObject>("prefix");
    auto& level = assets.Create<tarnwick::Runtime::IntObject>("level");
    level.SetValue(1);
    selector._levelNumber = level;
    selector._modelController = engine::Ref<game::PlayerModelControllerBase>(&crowd);
    player._onLevelFail = assets.Create<tarnwick::Runtime::EventObject<>>("fail");
}

// As the level cuts a ring: sector shards turned about the ring's axis, each box out at the
// middle of the ring, kinematic and without contacts until the ring bursts.
void BusiestMoment::BuildShards() {
    // Also keeps the division below from dividing by zero. Both lists stay empty, so Frame bursts
    // nothing and the shard counts are 0.
    if (_shardsPerSet == 0) return;
    const float sweep = 360.0f / static_cast<float>(_shardsPerSet);
    const Vector3 box = SectorBox(kRingInner, kRingOuter, kRingThickness, sweep);
    // Only the collider is moved out, to 2.41 m; each piece's origin stays on the ring's axis, so
    // a yaw alone puts it in its place round the ring.
    const Vector3 centre(0.5f * (kRingInner + kRingOuter), 0.0f, 0.0f);
    for (int set = 0; set < kShardSets; ++set) {
        auto& shards = SceneObject::Create("shards");
        auto& ragdoll = shards.Attach<tarnwick::Runtime::Other::Ragdoll>();
        ragdoll._disableAtStart = false;
        for (int i = 0; i < _shardsPerSet; ++i) {
            auto& piece = SceneObject::Create("shard", &shards.GetTransform());
            piece.GetTransform().SetLocalRotation(
                engine::YawDegrees(sweep * static_cast<float>(i)));
            auto& body = piece.Attach<engine::Rigidbody>();
            body.SetMass(kShardMass);
            body.SetIsMovedByCode(true);
            auto& collider = piece.Attach<engine::BoxCollider>();
            collider.SetCenter(centre);
            collider.SetSize(box);
            ragdoll._rigidbodies.emplace_back(body);
            ragdoll._colliders.emplace_back(collider);
        }
        // Both lists grow together: an index names the same set in each, and Burst relies on that.
        _parts.push_back(&ragdoll);
        _sets.push_back(std::make_shared<game::ShardSet>(ragdoll));
    }
}

// As a ring shatters: the shards leave the tower where the ring stood and burst from its centre.
void BusiestMoment::Burst(int set) {
    engine::Transform& t = _parts[static_cast<std::size_t>(set)]->GetTransform();
    // Sets go round the rings again when there are more sets than rings: with 10 rings, set 13
    // bursts at ring 3, height -4.5.
    const Vector3 centre(0.0f, RingY(set % _load.rings), 0.0f);
    // Takes the tower's present turn, so the shards start at the angle the ring has in this frame.
    t.SetPositionAndRotation(centre, _tower->GetTransform().Rotation());
    _sets[static_cast<std::size_t>(set)]->Burst(centre, kShardsForce, kShardsUpForceMod,
                                                kShardsLifetime);
}

void BusiestMoment::Frame() {
    _tower->GetTransform().RotateAroundUp(kTowerDegreesPerFrame);
    // Position within the cycle. Set n bursts on frame n * kFramesPerBurst; the size check leaves
    // the frames after the last set, or all of them without shards, free of bursts.
    const long inCycle = _frame % kCycleFrames;
    if (inCycle % kFramesPerBurst == 0 &&
        inCycle / kFramesPerBurst < static_cast<long>(_sets.size()))
        Burst(static_cast<int>(inCycle / kFramesPerBurst));
    ++_frame;
    // The same step as the fixed frame time set in the constructor, whatever the real time a frame
    // takes.
    _runtime.Step(1.0f / 60.0f);
}

// Counts by whole sets, so the result is a multiple of _shardsPerSet.
int BusiestMoment::LiveShards() const {
    int live = 0;
    for (const auto& set : _sets)
        if (set->IsOut()) live += _shardsPerSet;
    return live;
}

// Goes through the parts of all sets, not just those that are out, so it is not a share of
// LiveShards.
int BusiestMoment::SleepingShards() const {
    int sleeping = 0;
    for (const auto* parts : _parts)
        parts->ForEachRigidbody([&](engine::Rigidbody& body) { sleeping += body.IsResting(); });
    return sleeping;
}

// A running total since construction. The lookup is used unchecked because BuildPlayer attaches
// the counter to the same object as the body.
long BusiestMoment::SegmentEnters() const {
    return _player->Owner().FindComponent<EnterCounter>()->enters;
}

}  // namespace bench
