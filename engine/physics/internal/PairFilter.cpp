/*
 * Lets two overlapping proxies become a pair only if their filter bits agree both ways and the
 * layer sets on their collision objects meet.
 */
#include "engine/physics/internal/PairFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
        (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0)
        return false;
    // Bullet's collision world stores the btCollisionObject itself as its proxy's client object,
    // which makes this cast valid.
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    // The matrix is symmetric, so one direction answers for both.
    return (a->getUserIndex2() & b->getUserIndex3()) != 0;
}

}  // namespace engine
