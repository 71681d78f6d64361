#pragma once
#include "engine/math/Types.h"

namespace engine {

class Collider;
class Rigidbody;

// Where a ray met a collider. The pointers are valid until the end of the frame.
struct RayHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    // The body the collider belongs to, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
};

}  // namespace engine
