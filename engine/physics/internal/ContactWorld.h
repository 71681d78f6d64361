#pragma once
#include <btBulletDynamicsCommon.h>

namespace engine {

class ContactTracker;

// Bullet's discrete world with one seam: after the narrow phase of every step, and before the
// solver sees the manifolds, the tracker reads them (and takes the trigger points out).
//
// A body that sleeps costs nothing per step here: Bullet would still predict its motion and
// refit its bounds, and refit every static collider's too. The physics world refits a static
// collider's bounds itself whenever it places it, and those of a body whenever code moves it or
// its colliders change.
class ContactWorld final : public btDiscreteDynamicsWorld {
public:
    ContactWorld(btDispatcher& dispatcher, btBroadphaseInterface& broadphase,
                 btConstraintSolver& solver, btCollisionConfiguration& configuration,
                 ContactTracker& tracker);

protected:
    void calculateSimulationIslands() override;
    // Damping only. Bullet would also integrate every active body once ahead of the solver, for
    // two uses: swept bounds, so that the broadphase pairs a fast body one step before it
    // arrives, and the predictive contacts of bodies that sweep. The narrow phase finds contacts
    // where bodies are now, and a pair found in the same step as the touch gets the same points,
    // so the prediction bought nothing here but a second integration of each body, a second
    // bounds calculation and a tree update for a box that changed with the body's speed.
    void predictUnconstraintMotion(btScalar timeStep) override;
    // No body sweeps continuously (none is given a motion threshold), so there is nothing to
    // predict; Bullet would still integrate every active body once more to find that out.
    void createPredictiveContacts(btScalar timeStep) override;
    void updateAabbs() override;

private:
    ContactTracker& _tracker;
};

}  // namespace engine
