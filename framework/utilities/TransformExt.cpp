/*
 * Reads a transform's children, rotation and position, and can switch its children on or off. The
 * two camera methods hand the world position to VectorExt, and the Component form of DirectionTo
 * defers to the Transform form. Only AllChildrensSetActive changes the objects it is given.
 */
#include "framework/utilities/TransformExt.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/utilities/VectorExt.h"

namespace tarnwick::Extensions {

void TransformExt::AllChildrensSetActive(engine::Transform& transform, bool isActive) {
    // Counting down keeps the remaining indices valid when the current child leaves: with three
    // children, losing child 2 leaves 0 and 1 in place.
    for (int i = transform.ChildCount(); i-- > 0;) {
        // A child's callbacks may reparent its siblings.
        if (i >= transform.ChildCount()) continue;
        transform.Child(i).Owner().SetActive(isActive);
    }
}

// A snapshot of non-owning pointers; children added or removed later do not alter it.
std::vector<engine::Transform*> TransformExt::GetAllChilds(const engine::Transform& transform) {
    std::vector<engine::Transform*> children;
    children.reserve(static_cast<std::size_t>(transform.ChildCount()));
    for (int i = 0; i < transform.ChildCount(); ++i) children.push_back(&transform.Child(i));
    return children;
}

engine::Quaternion TransformExt::TransformQuaternion(const engine::Transform& transform,
                                                     const engine::Quaternion& localRotation) {
    // The order matters: with the transform's rotation on the left, localRotation is applied
    // first.
    return transform.Rotation() * localRotation;
}

engine::Quaternion TransformExt::InverseTransformQuaternion(
    const engine::Transform& transform, const engine::Quaternion& worldRotation) {
    // Cancels the left factor of TransformQuaternion: inverse(R) * (R * q) gives q back.
    return glm::inverse(transform.Rotation()) * worldRotation;
}

engine::Vector2 TransformExt::GetViewportPosition(const engine::Transform& transform,
                                                  const engine::Camera& cam) {
    return VectorExt::ToViewportPosition(transform.Position(), cam);
}

engine::Vector2 TransformExt::GetLocalPositionInRect(const engine::Transform& transform,
                                                     const engine::Camera& cam,
                                                     const engine::LayoutRect& rect) {
    return VectorExt::ToLocalPositionInRect(transform.Position(), cam, rect);
}

engine::Vector3 TransformExt::DirectionTo(const engine::Transform& from,
                                          const engine::Transform& to) {
    return to.Position() - from.Position();
}

engine::Vector3 TransformExt::DirectionTo(const engine::Transform& from,
                                          const engine::Component& to) {
    return DirectionTo(from, to.GetTransform());
}

}  // namespace tarnwick::Extensions
