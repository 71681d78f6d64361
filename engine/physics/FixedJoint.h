#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Holds two bodies (or a body and the world) together as if they were one piece.
class FixedJoint final : public Joint {
private:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) override;
};

}  // namespace engine
