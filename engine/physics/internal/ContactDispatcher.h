#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

namespace engine {

// Bullet's dispatcher with two changes.
// - No narrow phase for a body asleep on something static and solid: that contact cannot change
//   until something wakes the body, and Bullet keeps its points meanwhile, so it goes on
//   touching. Pairs with a static trigger still run, since the contact tracker takes trigger
//   points out of the manifolds every step.
// - A sphere meets a box in closed form. Bullet leaves its sphere-box algorithm out by default
//   and runs the general convex search (GJK, then EPA once they overlap) instead, which is what
//   150 segment spheres passing through a ring's hitbox cost most.
class ContactDispatcher final : public btCollisionDispatcher {
public:
    explicit ContactDispatcher(btCollisionConfiguration* configuration);

    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;

private:
    btSphereBoxCollisionAlgorithm::CreateFunc _sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc _boxSphere;
};

}  // namespace engine
