/*
 * Stateless helpers around a transform: they switch or list direct children, convert rotations
 * between local and world space, place the transform in a camera's view and measure offsets
 * between objects.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {
// Declarations are enough here, as the signatures use these types only by reference or pointer.
class Camera;
class LayoutRect;
class Transform;
}  // namespace engine

namespace tarnwick::Extensions {

class TransformExt {
public:
    // The direct children's scene objects, last child first.
    static void AllChildrensSetActive(engine::Transform& transform, bool isActive);
    // The direct children in child order.
    static std::vector<engine::Transform*> GetAllChilds(const engine::Transform& transform);

    // Takes a rotation relative to `transform` into world space.
    static engine::Quaternion TransformQuaternion(const engine::Transform& transform,
                                                  const engine::Quaternion& localRotation);
    // The opposite of TransformQuaternion: worldRotation expressed relative to `transform`.
    static engine::Quaternion InverseTransformQuaternion(const engine::Transform& transform,
                                                         const engine::Quaternion& worldRotation);

    static engine::Vector2 GetViewportPosition(const engine::Transform& transform,
                                               const engine::Camera& cam);
    static engine::Vector2 GetLocalPositionInRect(const engine::Transform& transform,
                                                  const engine::Camera& cam,
                                                  const engine::LayoutRect& rect);

    // Not normalised.
    static engine::Vector3 DirectionTo(const engine::Transform& from, const engine::Transform& to);
    // Measures to the position of the component's own transform.
    static engine::Vector3 DirectionTo(const engine::Transform& from, const engine::Component& to);
};

}  // namespace tarnwick::Extensions
