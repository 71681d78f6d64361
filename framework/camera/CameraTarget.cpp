/*
 * Announces the target to listening rigs, on request or at start, and remembers its field of view
 * for ResetFov.
 */
#include "framework/camera/CameraTarget.h"

namespace tarnwick::Runtime::Cameras::TriDimensional {

void CameraTarget::ChangeTarget() {
    onChange.Invoke(this);
}

void CameraTarget::OnCreate() {
    m_initialFov = settings.fov;
}

void CameraTarget::OnStart() {
    if (_autoselectOnStart) ChangeTarget();
}

}  // namespace tarnwick::Runtime::Cameras::TriDimensional
