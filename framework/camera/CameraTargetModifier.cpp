#include "framework/camera/CameraTargetModifier.h"

#include "engine/core/SceneObject.h"

namespace tarnwick::Runtime::Cameras::TriDimensional::CameraTargetModifiers {

void CameraTargetModifier::OnCreate() {
    SetCameraTarget(Owner().FindComponent<CameraTarget>());
}

}  // namespace tarnwick::Runtime::Cameras::TriDimensional::CameraTargetModifiers
