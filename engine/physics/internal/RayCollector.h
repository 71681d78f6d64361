#pragma once
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <span>

#include "engine/math/Types.h"
#include "engine/physics/RayHit.h"
#include "engine/physics/TriggerQuery.h"

namespace engine {

class Collider;

// Gathers ray hits into the caller's storage, filtered by layer and trigger flag. With room for
// one hit it keeps the nearest and lets Bullet cut the ray short there; with more room it keeps
// the nearest hits, sorted by distance.
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(std::span<RayHit> hits, std::int32_t layerMask, TriggerQuery triggers,
                 const Vector3& origin, const Vector3& direction, float length);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override;
    int Count() const { return _count; }

private:
    bool Accepts(const Collider& collider) const;
    void Keep(const RayHit& hit);

    std::span<RayHit> _hits;
    std::uint32_t _layerMask;
    TriggerQuery _triggers;
    Vector3 _origin;
    Vector3 _direction;
    float _length;
    int _count = 0;
};

}  // namespace engine
