#pragma once
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <limits>

#include "engine/math/Types.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Bullet objects carry this user index when they stand for a static collider (the user pointer is
// then the Collider).
inline constexpr int kStaticObjectTag = 2;

// The physics world's bookkeeping for one collider: where it sits (alone in the world as a static
// object, or as a child of a body's compound), the transform stamp it was placed for, and the
// identity that its contact pairs carry.
struct ColliderCore {
    btCollisionObject staticObject;
    PhysicsWorld* world = nullptr;
    // Index in the world's list; -1 while unregistered.
    int slot = -1;
    // Changes with every registration and trigger switch, so pairs of the old state end.
    std::uint32_t id = 0;
    // Placed either in a compound (body != null) or as static object (inStaticWorld).
    Rigidbody* body = nullptr;
    int childIndex = -1;
    bool inStaticWorld = false;
    bool placed = false;
    bool shapeChanged = true;
    // The scene object's layer as the physics world last filtered pairs by it; -1 before.
    int layer = -1;
    std::uint64_t stamp = 0;
    // Its body was looked for since the bodies above it last changed.
    bool resolved = false;
    // The local stamps between the collider and its body when it was placed (see
    // Transform::LocalChangeStamp); 0 when it has no body.
    std::uint64_t chainStamp = 0;
    Vector3 fittedScale{std::numeric_limits<float>::quiet_NaN()};
    // The pose last given to Bullet: within the body's frame, or in the world when static.
    btTransform pose = btTransform::getIdentity();
};

}  // namespace engine
