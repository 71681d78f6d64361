#pragma once
#include <array>
#include <stdexcept>

#include "engine/math/Types.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class Rigidbody;

// What a collision-enter callback receives. The record and the pointers in it are valid for the
// duration of the callback only; keep Refs to the colliders if they are needed later.
struct Collision {
    static constexpr int kMaxContacts = 4;

    // The other collider, and the body it belongs to (null when it is static).
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // Velocity of the other side relative to this one, at the moment of impact.
    Vector3 closingVelocity{0.0f};
    int pointCount = 0;
    std::array<ContactPoint, kMaxContacts> contacts{};

    const ContactPoint& GetPoint(int index) const {
        if (index < 0 || index >= pointCount)
            throw std::out_of_range("Collision contact index out of range");
        return contacts[static_cast<std::size_t>(index)];
    }
};

}  // namespace engine
