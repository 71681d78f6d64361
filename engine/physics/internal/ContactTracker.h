#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/internal/ContactRecord.h"

class btCollisionObject;
class btDispatcher;
class btManifoldPoint;
class btPersistentManifold;

namespace engine {

class Collider;
class LayerCollisionMatrix;
class Rigidbody;

// Turns Bullet's contact manifolds into begin-of-contact records. During the step (after the
// narrow phase, before the solver) it records which collider pairs touch and takes the trigger
// points out of the manifolds, so that Bullet never pushes a trigger; so too the points between
// colliders whose layers do not collide, in a body whose colliders sit on several layers. After the
// step it compares the pairs with those of the step before; pairs that were not there are the ones
// that began.
class ContactTracker {
public:
    explicit ContactTracker(const LayerCollisionMatrix& layers);

    // What a manifold's object and child index stand for.
    struct Side {
        Collider* collider = nullptr;
        Rigidbody* body = nullptr;
        // A simulated body that is not kinematic.
        bool dynamic = false;
        Vector3 velocity{0.0f};
    };
    static Side Resolve(const btCollisionObject& object, int childIndex);

    // Inside the step, between the narrow phase and the solver.
    void Collect(btDispatcher& dispatcher);
    // Inside or after the step, before EndStep: a point of a solid contact found without Bullet,
    // `normal` pointing toward s0, apart by `distance` (negative when they overlap).
    void AddSolidPoint(const Side& s0, const Side& s1, const Vector3& position,
                       const Vector3& normal, float distance);
    // After the step: works out which pairs began.
    void EndStep();
    // The records of pairs that began touching in the last step, in key order. Valid until the
    // next step.
    const std::vector<const ContactRecord*>& Began() const { return _began; }
    // After they were handed out: a second dispatch without a step reports nothing.
    void ForgetBegan() { _began.clear(); }
    // Forgets every pair, so that whatever touches in the next step begins anew.
    void Clear();

private:
    void CollectManifold(btPersistentManifold& manifold);
    void AddPoint(const Side& s0, const Side& s1, const btManifoldPoint& point, bool trigger);
    void AddPoint(const Side& s0, const Side& s1, const Vector3& position,
                  const Vector3& normalTowardS0, float distance, bool trigger);
    void SortAndMerge();
    void FindBegun();

    const LayerCollisionMatrix& _layers;
    std::vector<ContactRecord> _records;
    // Sorted by key, one per pair.
    std::vector<ContactRecord*> _pairs;
    // Keys of the pairs touching after the last step, sorted.
    std::vector<std::uint64_t> _touching;
    std::vector<std::uint64_t> _touchingNext;
    std::vector<const ContactRecord*> _began;
};

}  // namespace engine
