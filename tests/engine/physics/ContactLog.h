#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace physics_test {

// Writes down every contact callback its object receives, by the other collider's object name,
// and can act on a contact the way game code would.
class ContactLog final : public engine::Component {
public:
    void OnTriggerContact(engine::Collider& other) override {
        triggers.push_back(other.Owner().Name());
        if (onTrigger) onTrigger(other);
    }
    void OnCollisionContact(const engine::Collision& collision) override {
        collisionsWith.push_back(collision.collider->Owner().Name());
        collisions.push_back(collision);
        if (onCollision) onCollision(collision);
    }

    std::vector<std::string> triggers;
    std::vector<std::string> collisionsWith;
    // Valid within the frame they arrived in.
    std::vector<engine::Collision> collisions;
    std::function<void(engine::Collider&)> onTrigger;
    std::function<void(const engine::Collision&)> onCollision;
};

}  // namespace physics_test
