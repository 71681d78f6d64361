#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/math/Types.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/RayHit.h"
#include "engine/physics/TriggerQuery.h"

class btCollisionObject;
class btQuaternion;

namespace engine {

class Collider;
class Joint;
class Rigidbody;
class Transform;
struct PhysicsWorldParts;

// The simulation, as a system of the frame loop: before each step it brings Bullet in line with
// the scene (new and removed colliders and bodies, moved transforms, forces), runs exactly one
// Bullet step of the fixed length, writes the bodies' placements back to their transforms, and
// after the step hands the contacts that began to the components. One world exists at a time;
// Current() reaches it. A world made while a runtime holds objects picks up their colliders.
class PhysicsWorld final : public FrameSystem {
public:
    static constexpr float kDefaultGravity = -9.81f;
    // Bullet waits 2 s; debris that lives 3 s would hardly ever sleep.
    static constexpr float kDefaultSleepDelay = 0.5f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Null when there is none.
    static PhysicsWorld* Current();

    Vector3 Gravity() const { return _gravity; }
    void SetGravity(const Vector3& gravity);

    // How long a body must stay below the sleeping speeds before it sleeps; positive and finite,
    // other values are refused with an error line. Bullet keeps this for the whole process, so
    // the world sets it when it is made and puts the old value back when it goes.
    float SleepDelay() const { return _sleepDelay; }
    void SetSleepDelay(float seconds);

    // Whether colliders on layers a and b take contacts with each other, solid or trigger; every
    // pair does unless told otherwise. Changes take effect at the next step or query: pairs that
    // may no longer meet end there, pairs that may meet again begin anew. Layers outside [0, 31]
    // are refused with an error line (and never collide).
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    // The layers that `layer` collides with, bit b for layer b; 0 for a layer outside [0, 31].
    std::int32_t LayerCollisionMask(int layer) const;
    // Sets a whole row at once; the matrix stays symmetric, so the layers in `mask` collide with
    // `layer` and the others no longer do.
    void SetLayerCollisionMask(int layer, std::int32_t mask);

    void SimulatePhysics(float step) override;
    void DispatchContacts() override;

    // Brings Bullet in line with the scene without stepping; queries do this first, so that they
    // see objects created or moved since the last step.
    void SyncScene();
    bool CastRay(const Vector3& origin, const Vector3& direction, RayHit& hit, float maxDistance,
                 std::int32_t layerMask, TriggerQuery triggers);
    int CastRayInto(const Vector3& origin, const Vector3& direction, std::span<RayHit> hits,
                    float maxDistance, std::int32_t layerMask, TriggerQuery triggers);

    // What takes part now, for tests and benchmarks.
    int ColliderCount() const { return static_cast<int>(_colliders.size()); }
    int BodyCount() const { return static_cast<int>(_bodies.size()); }

    // --- used by the components
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // Ends the collider's pairs: a trigger switch makes whatever it touches begin anew.
    void RenewColliderId(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);

private:
    void AdoptExistingComponents();
    void SyncBodies();
    void SyncColliders();
    void SyncJoints();
    void FinishBodies();
    // The collider moved only because its body did, so its place within the body is the same.
    bool IsCarried(const Collider& collider) const;
    void ApplyPendingMotion(float step);
    void WriteBack();
    void WriteBody(Rigidbody& body);
    // With the body's orientation as a quaternion already.
    void WriteBody(Rigidbody& body, const btQuaternion& turn);
    Rigidbody* ResolveBody(const Transform& transform) const;
    void DetachChildren(Rigidbody& body);
    void ResolveAgainBelow(const Rigidbody& body);
    void DropConstraints(Rigidbody& body);
    void SyncJoint(Joint& joint);
    void ReleaseConstraint(Joint& joint);
    void AddBodyToBullet(Rigidbody& body);
    void AddBodyToDebris(Rigidbody& body);
    void SetMassProperties(Rigidbody& body);
    void StepDebris(float step);
    void GatherObstacles();
    void ReportTouches(Rigidbody& body, const Vector3& velocity);
    // A sleeping debris body would not notice that what it rests on went away.
    void WakeDebris();
    bool RefusedLayer(int layer) const;
    // Gives a Bullet object the layers its colliders are on and the layers those meet; an object
    // already in the broadphase gets a new proxy, so that its pairs are filtered anew.
    void ApplyFilter(btCollisionObject& object, std::uint32_t layers);

    LayerCollisionMatrix _layers;
    // The matrix changed since the last sync: every filter is due again.
    bool _layersChanged = false;
    // Bullet and what works with it.
    std::unique_ptr<PhysicsWorldParts> _parts;
    // Bodies that fly as debris now.
    int _debrisCount = 0;

    Vector3 _gravity{0.0f, kDefaultGravity, 0.0f};
    float _sleepDelay = kDefaultSleepDelay;
    float _previousSleepDelay = 0.0f;
    std::vector<Collider*> _colliders;
    std::vector<Rigidbody*> _bodies;
    std::vector<Joint*> _joints;
    // Live bodies by the transform they sit on; colliders look for the nearest one above them.
    std::unordered_map<const Transform*, Rigidbody*> _bodyByTransform;
    std::vector<Collider*> _scratchColliders;
    std::uint32_t _nextColliderId = 1;
};

}  // namespace engine
