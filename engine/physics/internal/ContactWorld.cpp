#include "engine/physics/internal/ContactWorld.h"

#include "engine/physics/internal/ContactTracker.h"

namespace engine {

ContactWorld::ContactWorld(btDispatcher& dispatcher, btBroadphaseInterface& broadphase,
                           btConstraintSolver& solver, btCollisionConfiguration& configuration,
                           ContactTracker& tracker)
    : btDiscreteDynamicsWorld(&dispatcher, &broadphase, &solver, &configuration),
      _tracker(tracker) {}

void ContactWorld::calculateSimulationIslands() {
    _tracker.Collect(*getDispatcher());
    btDiscreteDynamicsWorld::calculateSimulationIslands();
}

}  // namespace engine
