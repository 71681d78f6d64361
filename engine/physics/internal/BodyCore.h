#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstddef>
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
// child i is children[i]; contact points and ray hits name children by that index.
//
// The Bullet body stands at the body's centre of mass, `centre` (in the frame of the body's
// transform), and its compound children are placed around that point; the transform itself may
// sit anywhere (a ring shard's object sits on the ring's axis, its box out at the rim). A body
// whose only collider is centred on the centre of mass and turned with the body (a shard)
// collides with that collider's shape itself: Bullet's convex pairs are cheaper than compound
// ones and allocate nothing when they begin. The compound is kept up to date either way.
struct BodyCore {
    explicit BodyCore(Rigidbody& owner);
    ~BodyCore();
    // From a pool of their own: see BodyCore.cpp.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);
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

    // A child's placement in the transform's frame, as the compound holds it.
    btTransform InCompound(const btTransform& pose) const {
        return btTransform(pose.getBasis(), pose.getOrigin() - centre);
    }
    // The Bullet body's placement for the transform's, and back.
    btTransform BodyPose(const btTransform& frame) const {
        return btTransform(frame.getBasis(), frame(centre));
    }
    btTransform FramePose(const btTransform& bodyPose) const {
        return btTransform(bodyPose.getBasis(),
                           bodyPose.getOrigin() - bodyPose.getBasis() * centre);
    }

    Rigidbody& owner;
    btCompoundShape compound;
    btRigidBody body;
    std::vector<Collider*> children;
    PhysicsWorld* world = nullptr;
    int slot = -1;
    bool inWorld = false;
    // Moved by the world's debris simulation instead of Bullet's (never both).
    bool inDebris = false;
    // Compound changed since the mass and the bounds were last worked out.
    bool compoundChanged = true;
    bool massChanged = true;
    // The set of its colliders' layers may have changed since pairs were last filtered by it.
    bool filterChanged = true;
    // Kinematic as it was last added to Bullet or to the debris.
    bool kinematicInWorld = false;
    // A move request placed the Bullet body; its transform follows after the step.
    bool moveRequested = false;
    std::uint64_t stamp = 0;
    // The transform's placement at the last sync, the frame that colliders are placed in.
    btTransform frame = btTransform::getIdentity();
    // Its inverse, worked out when a collider is next placed in the frame.
    const btTransform& FrameInverse() {
        if (frameInverseStale) {
            frameInverse = frame.inverse();
            frameInverseStale = false;
        }
        return frameInverse;
    }
    void SetFrame(const btTransform& placement) {
        frame = placement;
        frameInverseStale = true;
    }
    // The transform's world scale at the last sync; a change refits every collider.
    Vector3 scale{1.0f};
    bool rescaled = true;
    // As debris: the radius about the centre of mass of a ball that holds its colliders.
    btScalar debrisRadius = 0.0f;
    // As debris: its orientation after the last step, as a quaternion.
    btQuaternion debrisTurn = btQuaternion::getIdentity();
    // debrisTurn is the Bullet body's orientation: nothing placed the body since the last step.
    bool debrisTurnKept = false;
    btTransform frameInverse = btTransform::getIdentity();
    bool frameInverseStale = false;
    // The centre of mass in that frame.
    btVector3 centre{0.0f, 0.0f, 0.0f};
};

}  // namespace engine
