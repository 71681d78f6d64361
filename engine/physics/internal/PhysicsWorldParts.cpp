#include "engine/physics/internal/PhysicsWorldParts.h"

#include "engine/physics/internal/ContactDispatcher.h"

namespace engine {

PhysicsWorldParts::PhysicsWorldParts(const LayerCollisionMatrix& layers) : tracker(layers) {
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<ContactDispatcher>(configuration.get());
    auto tree = std::make_unique<btDbvtBroadphase>();
    // Every gate turns with the tower in every frame: finding the new pairs once per step, tree
    // against tree, costs far less than looking around each moved object as it moves.
    tree->m_deferedcollide = true;
    // A moved object goes back into the tree of moving objects from near where it left it, not
    // from the root: everything moves only a little in a step, and 300 shards reinserted from the
    // root each step cost more than the slightly looser tree does.
    tree->m_sets[0].m_lkhd = 1;
    broadphase = std::move(tree);
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world =
        std::make_unique<ContactWorld>(*dispatcher, *broadphase, *solver, *configuration, tracker);
    world->getPairCache()->setOverlapFilterCallback(&pairFilter);
    placement = std::make_unique<ColliderPlacement>(*world);
    touches.reserve(DebrisSimulation::kMaxContacts);
}

PhysicsWorldParts::~PhysicsWorldParts() = default;

}  // namespace engine
