#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace engine {

// Bullet's dispatcher, minus the narrow phase of a body asleep on something static and solid:
// that contact cannot change until something wakes the body, and Bullet keeps its points
// meanwhile, so it goes on touching. Pairs with a static trigger still run, since the contact
// tracker takes trigger points out of the manifolds every step.
class ContactDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
};

}  // namespace engine
