#pragma once
#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine {

class PhysicsWorld;
struct BodyCore;

// The world's bookkeeping for one joint: the constraint while it holds, and the bodies it holds.
struct JointCore {
    PhysicsWorld* world = nullptr;
    int slot = -1;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyCore* a = nullptr;
    // Null when the joint holds its body in place in the world.
    BodyCore* b = nullptr;
};

}  // namespace engine
