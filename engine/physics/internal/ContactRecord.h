#pragma once
#include <array>
#include <cstdint>

#include "engine/math/Types.h"

namespace engine {

class Collider;
class Rigidbody;

// One touching pair of colliders found in a step. Side a is the collider with the lower id, so
// that a pair has one key however Bullet ordered it.
struct ContactRecord {
    struct Point {
        Vector3 position;
        // Points from b toward a.
        Vector3 normal;
        float gap;
    };
    static constexpr int kMaxPoints = 4;

    std::uint64_t key = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;
    std::uint32_t idA = 0;
    std::uint32_t idB = 0;
    bool trigger = false;
    // Velocity of b's body relative to a's, before the solver ran.
    Vector3 closingVelocity{0.0f};
    float closest = 0.0f;
    int pointCount = 0;
    std::array<Point, kMaxPoints> points{};
};

}  // namespace engine
