#pragma once
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace engine {

// A capsule whose radius, length and axis can change in place (see BoxShape for why).
class CapsuleShape final : public btCapsuleShape {
public:
    CapsuleShape(btScalar radius, btScalar halfHeight, int axis);
    ~CapsuleShape() override;
    // halfHeight is the half length of the straight part between the two caps.
    void Resize(btScalar radius, btScalar halfHeight, int axis);
};

}  // namespace engine
