#pragma once
#include <cstdint>
#include <vector>

#include "app/drivers/AngleSet.h"
#include "engine/core/Runtime.h"
#include "game/platforms/MultAction.h"

namespace game {
class Multiplier;
class Player;
}  // namespace game

namespace tower {

// A gate as the bot sees it: where it points and what it does.
struct GateSight {
    const game::Multiplier* gate = nullptr;
    // World direction of the gate's middle about the tower's axis, in degrees.
    float angle = 0.0f;
    game::MultAction action = game::MultAction::Add;
    std::int32_t number = 0;
};

// The intact gates at one height.
struct LevelSight {
    float y = 0.0f;
    float halfHeight = 0.0f;
    std::vector<GateSight> gates;
};

// A ring platform, or the finish (which keeps the count).
struct RingSight {
    float y = 0.0f;
    float halfHeight = 0.0f;
    std::int32_t number = 0;
    bool finish = false;
};

// The body and what of it can touch.
struct BodySight {
    float y = 0.0f;
    float vy = 0.0f;
    // The span of its colliders' heights, from the body's height.
    float low = 0.0f;
    float high = 0.0f;
    // Every tower direction that a gate's middle can point in while some collider of the body
    // touches that gate (seen from above).
    AngleSet footprint;
    std::int32_t count = 0;
    std::int32_t maxCount = 0;
    bool alive = false;
    bool finishing = false;
};

// What the bot sees of a level in one frame: the player's body, the intact gates grouped by
// height and the rings below the top, top first. Empty (`valid` false) until the level scene
// has a player and a tower.
struct TowerView {
    bool valid = false;
    // The whole tower stands.
    bool generated = false;
    bool started = false;
    BodySight body;
    std::vector<LevelSight> levels;
    std::vector<RingSight> rings;
    // The tower's turn about its axis, degrees.
    float yaw = 0.0f;
    // What the start platform adds to the count when the level starts.
    std::int32_t startCount = 0;
    // Physics the fall follows.
    float gravity = -9.81f;
    float fallMultiplier = 0.0f;
    float bounceSpeed = 0.0f;
    float physicsStep = 0.02f;

    // Looks at the current runtime's level scene once (TowerWatch keeps looking frame by frame).
    static TowerView Look(engine::Runtime& runtime);
};

}  // namespace tower
