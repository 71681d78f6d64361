/*
 * Finds the broadphase pairs that include a given object and activates the other side of each.
 */
#include "engine/physics/internal/WakeTouching.h"

#include <btBulletCollisionCommon.h>

namespace engine {

void WakeTouching(btCollisionWorld& world, const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    // Without a proxy the object is not in the broadphase, so it has no pairs.
    if (proxy == nullptr) return;
    btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& pair = pairs[i];
        const btBroadphaseProxy* other = pair.m_pProxy0 == proxy   ? pair.m_pProxy1
                                         : pair.m_pProxy1 == proxy ? pair.m_pProxy0
                                                                   : nullptr;
        // Unforced, activate() leaves static and kinematic objects as they are.
        if (other != nullptr) static_cast<btCollisionObject*>(other->m_clientObject)->activate();
    }
}

}  // namespace engine
