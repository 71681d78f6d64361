#include "engine/physics/internal/ContactWorld.h"

#include "engine/physics/internal/ContactTracker.h"

namespace engine {

ContactWorld::ContactWorld(btDispatcher& dispatcher, btBroadphaseInterface& broadphase,
                           btConstraintSolver& solver, btCollisionConfiguration& configuration,
                           ContactTracker& tracker)
    : btDiscreteDynamicsWorld(&dispatcher, &broadphase, &solver, &configuration),
      _tracker(tracker) {
    // Bounds cover where a body is, not also where it will be after the step (see
    // predictUnconstraintMotion).
    getDispatchInfo().m_useContinuous = false;
}

void ContactWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (body.isStaticOrKinematicObject() || !body.isActive()) continue;
        // Bullet raises a power per body even when there is no damping to apply.
        if (body.getLinearDamping() != 0.0f || body.getAngularDamping() != 0.0f)
            body.applyDamping(timeStep);
    }
}

void ContactWorld::createPredictiveContacts(btScalar /*timeStep*/) {
    releasePredictiveContacts();
}

void ContactWorld::updateAabbs() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isActive()) updateSingleAabb(body);
    }
}

void ContactWorld::calculateSimulationIslands() {
    _tracker.Collect(*getDispatcher());
    btDiscreteDynamicsWorld::calculateSimulationIslands();
}

}  // namespace engine
