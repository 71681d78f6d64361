#pragma once
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/internal/ColliderPlacement.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/ContactWorld.h"
#include "engine/physics/internal/DebrisSimulation.h"
#include "engine/physics/internal/PairFilter.h"

namespace engine {

class LayerCollisionMatrix;

// What PhysicsWorld runs on, kept out of its header so that no user of the world sees Bullet:
// Bullet's world and its parts, the contact tracker that reads its manifolds, the placement of
// colliders in it, and the debris simulation beside it.
struct PhysicsWorldParts {
    explicit PhysicsWorldParts(const LayerCollisionMatrix& layers);
    ~PhysicsWorldParts();
    PhysicsWorldParts(const PhysicsWorldParts&) = delete;
    PhysicsWorldParts& operator=(const PhysicsWorldParts&) = delete;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    PairFilter pairFilter;
    ContactTracker tracker;
    std::unique_ptr<ContactWorld> world;
    std::unique_ptr<ColliderPlacement> placement;
    DebrisSimulation debris;
    // Scratch of the debris step.
    DebrisSimulation::Touches touches;
};

}  // namespace engine
