/*
 * Keeps one Bullet sphere for the collider's whole life and resizes it in place, so references
 * handed out by Shape() stay good when the radius or scale changes.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/internal/ShapeLimits.h"
#include "engine/services/Log.h"

namespace engine {

SphereCollider::SphereCollider() : _shape(std::make_unique<btSphereShape>(0.5f)) {}

SphereCollider::~SphereCollider() = default;

void SphereCollider::SetRadius(float radius) {
    if (!IsValidExtent(radius)) {
        Log::Error("SphereCollider on '" + Owner().Name() +
                   "': the radius must be finite and not negative");
        return;
    }
    _radius = radius;
    MarkShapeChanged();
}

void SphereCollider::FitShape(const Vector3& worldScale) {
    const Vector3 s = AbsScale(worldScale);
    // Radius 0.5 under scale (1, -3, 2) gives 1.5; a zero radius or scale ends at the minimum
    // extent.
    _shape->setUnscaledRadius(std::max(_radius * std::max({s.x, s.y, s.z}), kMinShapeExtent));
}

btCollisionShape& SphereCollider::Shape() {
    return *_shape;
}

}  // namespace engine
