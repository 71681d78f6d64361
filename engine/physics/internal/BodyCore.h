#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;

// Bullet objects carry this user index when they stand for a body (the user pointer is then the
// BodyCore).
inline constexpr int kBodyObjectTag = 1;

// The Bullet side of one Rigidbody: the compound of its colliders and the Bullet body. Compound
// child i is children[i]; contact points and ray hits name children by that index. A body whose
// only collider sits on its own object with no offset (a shard) collides with that collider's
// shape itself: Bullet's convex pairs are cheaper than compound ones and allocate nothing when
// they begin. The compound is kept up to date either way.
struct BodyCore {
    explicit BodyCore(Rigidbody& owner);
    ~BodyCore();
    BodyCore(const BodyCore&) = delete;
    BodyCore& operator=(const BodyCore&) = delete;

    int AddChild(Collider& collider, btCollisionShape& shape, const btTransform& pose);
    // Swaps the last child into the hole, as btCompoundShape does; returns the moved collider.
    Collider* RemoveChild(int index);
    // The compound, or the only child's shape when that one is the whole body.
    btCollisionShape& WantedShape();
    // Changing the shape of a body in the world means taking it out and putting it back.
    void SetShape(btCollisionShape& shape, btDiscreteDynamicsWorld& world);
    // Compound child index for a contact point or ray hit on this body.
    int ChildIndex(int reported) const;

    Rigidbody& owner;
    btCompoundShape compound;
    btRigidBody body;
    std::vector<Collider*> children;
    PhysicsWorld* world = nullptr;
    int slot = -1;
    bool inWorld = false;
    // Compound changed since the mass and the bounds were last worked out.
    bool compoundChanged = true;
    bool massChanged = true;
    bool kinematicInWorld = false;
    // A move request placed the Bullet body; its transform follows after the step.
    bool moveRequested = false;
    std::uint64_t stamp = 0;
    // The transform's placement at the last sync, the frame that compound children are placed in.
    btTransform frame = btTransform::getIdentity();
    btTransform frameInverse = btTransform::getIdentity();
};

}  // namespace engine
