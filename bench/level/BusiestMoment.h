#pragma once
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace tarnwick::Runtime::Other {
class Ragdoll;
}

namespace game {
class PlayerSegments;
class ShardSet;
}  // namespace game

namespace bench {

// How much of each part the busiest moment holds; the defaults are the level's.
struct BusiestLoad {
    int segments = 150;
    int rings = 10;
    // Shards over all 25 sets, 12 to a set in the level; 0 leaves the sets out.
    int shards = 300;
};

// The heaviest moment of a level, for scripts and physics together (nothing is drawn):
// - a tower of 10 rings that turns 2 degrees a frame: a solid pillar (the game's, on the tower's
//   layer), 10 ring triggers and 60
//   gate triggers (six between each two rings), every trigger a hitbox without an owner on the
//   elements' layer;
// - the player's body with a crowd of 150 segments, each a trigger sphere with its own script,
//   moving at 5 m/s and turning back every 50 physics steps (down first from the top ring);
// - 25 sets of 12 ring shards, cut and weighted as the level's rings are: every 7 frames one set
//   bursts as a shattering ring does (game::ShardSet) from the next ring down (the 10 rings in
//   turn), and its shards go 3 s later, so that about 300 are in flight at any moment;
// - frames of 1/60 s and physics steps of 0.02 s.
// The pattern repeats every kCycleFrames frames. In a level the shards fall past the tower into
// the void; on request a floor under the tower catches them, where they slide to a stop and fall
// asleep if their 3 s last that long. A Load other than the level's scales the crowd, the
// tower's rings (each with its six gates, the pillar as tall as they need) or the shards (the
// same 25 sets, each cut into more or fewer pieces), for the cost of each on its own.
class BusiestMoment {
public:
    enum class Ground { None, Floor };
    using Load = BusiestLoad;

    static constexpr int kCycleFrames = 183;
    static constexpr int kRings = 10;
    static constexpr int kGatesPerRing = 6;
    static constexpr int kShardSets = 25;
    static constexpr int kFramesPerBurst = 7;

    explicit BusiestMoment(Ground ground, Load load = {});
    ~BusiestMoment();
    BusiestMoment(const BusiestMoment&) = delete;
    BusiestMoment& operator=(const BusiestMoment&) = delete;

    void Frame();

    int LiveShards() const;
    int SleepingShards() const;
    long SegmentEnters() const;
    int Colliders() const { return _physics.ColliderCount(); }
    int Bodies() const { return _physics.BodyCount(); }

private:
    void BuildTower();
    void BuildFloor();
    void BuildPlayer();
    void BuildShards();
    void Burst(int set);

    Load _load;
    int _shardsPerSet = 0;
    engine::Runtime _runtime;
    engine::PhysicsWorld _physics;
    struct Assets;
    std::unique_ptr<Assets> _assets;
    engine::SceneObject* _tower = nullptr;
    engine::Rigidbody* _player = nullptr;
    game::PlayerSegments* _crowd = nullptr;
    std::vector<tarnwick::Runtime::Other::Ragdoll*> _parts;
    // The game's own bursts: shown, thrown, and back at rest 3 s later.
    std::vector<std::shared_ptr<game::ShardSet>> _sets;
    long _frame = 0;
};

}  // namespace bench
