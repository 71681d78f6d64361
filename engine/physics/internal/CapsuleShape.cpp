#include "engine/physics/internal/CapsuleShape.h"

namespace engine {

CapsuleShape::CapsuleShape(btScalar radius, btScalar halfHeight, int axis) {
    Resize(radius, halfHeight, axis);
}

CapsuleShape::~CapsuleShape() = default;

void CapsuleShape::Resize(btScalar radius, btScalar halfHeight, int axis) {
    m_upAxis = axis;
    m_implicitShapeDimensions.setValue(radius, radius, radius);
    m_implicitShapeDimensions[axis] = halfHeight;
    // The whole radius is margin: Bullet treats a capsule as a segment inflated by it.
    m_collisionMargin = radius;
}

}  // namespace engine
