#pragma once
#include "engine/math/Types.h"

namespace engine {

class Collider;

// One point of a solid contact, seen from the collider that receives the callback.
struct ContactPoint {
    Vector3 point{0.0f};
    // Unit length, pointing from the other collider toward this one.
    Vector3 normal{0.0f};
    // Negative while the shapes overlap.
    float gap = 0.0f;
    Collider* ownCollider = nullptr;
    Collider* touchedCollider = nullptr;
};

}  // namespace engine
