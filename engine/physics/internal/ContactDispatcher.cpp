/*
 * Plugs the sphere-box algorithm into Bullet's table for both orders of the pair, and adds a sleep
 * test to Bullet's own pair filter.
 */
#include "engine/physics/internal/ContactDispatcher.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/Collider.h"
#include "engine/physics/internal/BodyCore.h"
#include "engine/physics/internal/ColliderCore.h"

namespace engine {

namespace {

// The tag is checked before the cast: only under the static tag is the user pointer a Collider.
bool AsleepOnSolidGround(const btCollisionObject& body, const btCollisionObject& other) {
    return body.getUserIndex() == kBodyObjectTag && !body.isActive() &&
           other.getUserIndex() == kStaticObjectTag &&
           !static_cast<const Collider*>(other.getUserPointer())->IsTrigger();
}

}  // namespace

ContactDispatcher::ContactDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
    // Tells the algorithm that the box comes first; otherwise it would read the box as the sphere.
    _boxSphere.m_swapped = true;
    registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &_sphereBox);
    registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &_boxSphere);
}

bool ContactDispatcher::needsCollision(const btCollisionObject* body0,
                                       const btCollisionObject* body1) {
    if (!btCollisionDispatcher::needsCollision(body0, body1)) return false;
    return !AsleepOnSolidGround(*body0, *body1) && !AsleepOnSolidGround(*body1, *body0);
}

}  // namespace engine
