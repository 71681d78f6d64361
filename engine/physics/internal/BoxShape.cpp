// Bullet's inline box plane query, emitted here with this class's table of virtual functions,
// trips GCC's uninitialised-value analysis although every lane is written. The code is Bullet's,
// so only this header is exempted, and only for GCC: clang has no such warning.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "engine/physics/internal/BoxShape.h"
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>

namespace engine {

BoxShape::BoxShape(const btVector3& halfExtents) : btBoxShape(halfExtents) {
    Resize(halfExtents);
}

BoxShape::~BoxShape() = default;

void BoxShape::Resize(const btVector3& halfExtents) {
    // Bullet keeps the margin inside the box; a thin box gets a thin margin so that its corners
    // are not rounded away.
    const btScalar thinnest = halfExtents[halfExtents.minAxis()];
    btConvexInternalShape::setMargin(std::min(btScalar(CONVEX_DISTANCE_MARGIN), thinnest * 0.1f));
    const btScalar margin = getMargin();
    m_implicitShapeDimensions = halfExtents - btVector3(margin, margin, margin);
}

}  // namespace engine
