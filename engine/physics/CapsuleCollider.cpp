/*
 * Keeps a capsule's authored radius, height and axis and fits a Bullet shape to them. The setters
 * refuse bad values, keeping the old ones, and mark the shape as changed; FitShape later combines
 * all three with the world scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/internal/CapsuleShape.h"
#include "engine/physics/internal/ShapeLimits.h"
#include "engine/services/Log.h"

namespace engine {

CapsuleCollider::CapsuleCollider() : _shape(std::make_unique<CapsuleShape>(0.5f, 0.5f, 1)) {}

CapsuleCollider::~CapsuleCollider() = default;

void CapsuleCollider::SetRadius(float radius) {
    if (!IsValidExtent(radius)) {
        Log::Error("CapsuleCollider on '" + Owner().Name() +
                   "': the radius must be finite and not negative");
        return;
    }
    _radius = radius;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!IsValidExtent(height)) {
        Log::Error("CapsuleCollider on '" + Owner().Name() +
                   "': the height must be finite and not negative");
        return;
    }
    _height = height;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // FitShape indexes the scale vector with this value, so it has to stay within 0 to 2.
    if (direction < 0 || direction > 2) {
        Log::Error("CapsuleCollider on '" + Owner().Name() +
                   "': the direction must be 0 (x), 1 (y) or 2 (z)");
        return;
    }
    _direction = direction;
    MarkShapeChanged();
}

void CapsuleCollider::FitShape(const Vector3& worldScale) {
    const Vector3 s = AbsScale(worldScale);
    const float along = s[_direction];
    // The cross-section stays round, so the larger of the two sideways scales wins. Radius 0.5 and
    // height 2 along y under scale (1, 3, 2) give radius 1.
    const float across = std::max(s[(_direction + 1) % 3], s[(_direction + 2) % 3]);
    const float radius = std::max(_radius * across, kMinShapeExtent);
    // The cap is taken off the half height: in that example 3 - 1 = 2. A negative rest becomes 0,
    // which leaves a ball.
    const float halfStraight = std::max(0.5f * _height * along - radius, 0.0f);
    _shape->Resize(radius, halfStraight, _direction);
}

btCollisionShape& CapsuleCollider::Shape() {
    return *_shape;
}

}  // namespace engine
