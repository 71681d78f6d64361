#pragma once
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

// Bullet's broadphase asks this which overlapping bounding boxes become pairs. Two tests must
// both pass: the kinds (a proxy's filter group against the other's filter mask, see
// CollisionGroups), and the layers. Every collision object of the world carries, as user index
// 2, the set of layers its colliders are on and, as user index 3, the set of layers those meet
// (LayerCollisionMatrix::Meets); a body whose colliders sit on several layers passes when any two
// of them may meet, and the contact tracker sorts out its points one by one.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
};

}  // namespace engine
