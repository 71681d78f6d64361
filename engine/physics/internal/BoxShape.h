#pragma once
#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace engine {

// A box whose extents can change in place: colliders follow their transform's scale every step,
// and rebuilding the shape would cost an allocation and break the compound's pointer to it.
class BoxShape final : public btBoxShape {
public:
    explicit BoxShape(const btVector3& halfExtents);
    ~BoxShape() override;
    void Resize(const btVector3& halfExtents);
};

}  // namespace engine
