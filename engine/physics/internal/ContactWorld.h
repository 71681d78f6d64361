#pragma once
#include <btBulletDynamicsCommon.h>

namespace engine {

class ContactTracker;

// Bullet's discrete world with one seam: after the narrow phase of every step, and before the
// solver sees the manifolds, the tracker reads them (and takes the trigger points out).
class ContactWorld final : public btDiscreteDynamicsWorld {
public:
    ContactWorld(btDispatcher& dispatcher, btBroadphaseInterface& broadphase,
                 btConstraintSolver& solver, btCollisionConfiguration& configuration,
                 ContactTracker& tracker);

protected:
    void calculateSimulationIslands() override;

private:
    ContactTracker& _tracker;
};

}  // namespace engine
