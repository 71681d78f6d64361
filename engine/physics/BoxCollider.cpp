/*
 * Keeps a box's authored edge lengths and fits a Bullet shape to them. SetSize checks and stores
 * the size and marks the shape as changed; the shape itself is resized in FitShape, where the
 * world scale is known.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/internal/BoxShape.h"
#include "engine/physics/internal/ShapeLimits.h"
#include "engine/services/Log.h"

namespace engine {

BoxCollider::BoxCollider() : _shape(std::make_unique<BoxShape>(btVector3(0.5f, 0.5f, 0.5f))) {}

// Defined here because the unique_ptr needs the complete BoxShape to delete it.
BoxCollider::~BoxCollider() = default;

void BoxCollider::SetSize(const Vector3& size) {
    if (!IsValidExtent(size.x) || !IsValidExtent(size.y) || !IsValidExtent(size.z)) {
        Log::Error("BoxCollider on '" + Owner().Name() +
                   "': the size must be finite and not negative");
        return;
    }
    _size = size;
    MarkShapeChanged();
}

void BoxCollider::FitShape(const Vector3& worldScale) {
    // An edge of 2 under a scale of 3 gives a half extent of 3.
    const Vector3 half = 0.5f * _size * AbsScale(worldScale);
    _shape->Resize(btVector3(std::max(half.x, kMinShapeExtent), std::max(half.y, kMinShapeExtent),
                             std::max(half.z, kMinShapeExtent)));
}

btCollisionShape& BoxCollider::Shape() {
    return *_shape;
}

}  // namespace engine
