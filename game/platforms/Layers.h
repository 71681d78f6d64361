#pragma once

namespace tarnwick::Runtime::Other {
class Ragdoll;
}

namespace game {

// The physics layers the game puts its own objects on, and which of them do not meet. Debris,
// the pieces an element breaks into, meets the tower's solid parts and anything else on the
// default layer, but neither other debris, nor the elements' hitboxes, nor the player: a burst of
// 300 shards would otherwise pair every shard with every other one that comes near (and the
// shards of one ring, cut to touch, would push each other apart instead of flying as thrown), and
// every shard that crosses a gate or the crowd would be a contact that nobody listens to. The
// player, whose colliders are all triggers, answers only the elements' hitboxes; it does not meet
// the tower's solid parts either.
class Layers {
public:
    static constexpr int kDebris = 8;
    // The hitbox colliders of the tower's elements, which the player touches.
    static constexpr int kElements = 9;
    // The player's body and its segments.
    static constexpr int kPlayer = 10;
    // The tower's solid parts (the pillar), which debris lands on.
    static constexpr int kTower = 11;

    // Every body and collider of the parts goes on the debris layer, and every body flies as
    // debris (engine::Rigidbody::SetIsDebris): it meets only what stands still or is moved by code.
    static void JoinDebris(const tarnwick::Runtime::Other::Ragdoll& parts);
    // Makes the rules above hold in the current physics world; without a world there is
    // nothing to tell. Cheap once they hold, so whatever needs them calls it.
    static void Apply();
};

}  // namespace game
