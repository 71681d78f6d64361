/*
 * Turns the hits Bullet reports along a ray into RayHits in the caller's span. addSingleResult
 * resolves a hit to its collider, asks Accepts about it and passes it to Keep, which holds the
 * span in order. The fraction it returns tells Bullet how far along the ray to go on looking.
 */
#include "engine/physics/internal/RayCollector.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderCore.h"
#include "engine/physics/internal/ContactTracker.h"

namespace engine {

RayCollector::RayCollector(std::span<RayHit> hits, std::int32_t layerMask, TriggerQuery triggers,
                           const Vector3& origin, const Vector3& direction, float length)
    : _hits(hits),
      _layerMask(static_cast<std::uint32_t>(layerMask)),
      _triggers(triggers),
      _origin(origin),
      _direction(direction),
      _length(length) {}

bool RayCollector::needsCollision(btBroadphaseProxy* /*proxy*/) const {
    // Layers belong to colliders, and one body's children may sit on different layers: the
    // filter runs per hit.
    return !_hits.empty();
}

bool RayCollector::Accepts(const Collider& collider) const {
    if (collider._core->slot < 0) return false;
    if (_triggers == TriggerQuery::Ignore && collider.IsTrigger()) return false;
    const int layer = collider.Owner().Layer();
    // Bit n stands for layer n: a mask of 5 lets through layers 0 and 2.
    return ((_layerMask >> layer) & 1u) != 0;
}

btScalar RayCollector::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                       bool normalInWorldSpace) {
    // For a compound shape Bullet hands over the child's index in m_triangleIndex.
    const int child =
        result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
    const ContactTracker::Side side = ContactTracker::Resolve(*result.m_collisionObject, child);
    // The unchanged fraction keeps the ray at its present length, so a refused collider hides
    // nothing behind it.
    if (side.collider == nullptr || !Accepts(*side.collider)) return m_closestHitFraction;

    btVector3 normal = result.m_hitNormalLocal;
    if (!normalInWorldSpace)
        normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
    // The fraction runs from 0 to 1: 0.25 of a length of 20 is 5. The point matches that distance
    // only if _direction has unit length.
    const float distance = result.m_hitFraction * _length;
    RayHit hit;
    hit.point = _origin + _direction * distance;
    hit.normal = glm::normalize(FromBullet(normal));
    hit.distance = distance;
    hit.collider = side.collider;
    hit.rigidbody = side.body;
    Keep(hit);
    if (_hits.size() == 1) {
        // Only the nearest matters: nothing beyond this hit needs testing.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
    }
    return m_closestHitFraction;
}

void RayCollector::Keep(const RayHit& hit) {
    const int capacity = static_cast<int>(_hits.size());
    // An empty span never gets here, as needsCollision turns every proxy away, so the index is at
    // least 0.
    if (_count == capacity && hit.distance >= _hits[static_cast<std::size_t>(_count - 1)].distance)
        return;
    int at = _count < capacity ? _count++ : capacity - 1;
    // Farther hits shift up one place. With 2, 5, 9 in a full span of three, a hit at 4 overwrites
    // the 9 with the 5 and lands between 2 and 5.
    while (at > 0 && _hits[static_cast<std::size_t>(at - 1)].distance > hit.distance) {
        _hits[static_cast<std::size_t>(at)] = _hits[static_cast<std::size_t>(at - 1)];
        --at;
    }
    _hits[static_cast<std::size_t>(at)] = hit;
}

}  // namespace engine
