#include "framework/camera/CameraTargetRotating.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace tarnwick::Runtime::Cameras::TriDimensional::CameraTargetModifiers {

void CameraTargetRotating::OnFrame(float stepSeconds) {
    if (!m_rotating || !cameraTarget()) return;
    const float length = glm::length(m_axis);
    const float degrees = m_rotationSpeed * stepSeconds;
    if (!(length > 0.0f) || !std::isfinite(length) || !std::isfinite(degrees)) return;
    engine::Transform& transform = cameraTarget()->GetTransform();
    // Right-multiplied, so the axis is taken in the target's own frame.
    transform.SetLocalRotation(glm::normalize(
        transform.LocalRotation() * glm::angleAxis(glm::radians(degrees), m_axis / length)));
}

}  // namespace tarnwick::Runtime::Cameras::TriDimensional::CameraTargetModifiers
