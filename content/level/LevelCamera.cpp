/*
 * Sets up the follow camera as three scene objects: a target on the tower's axis, a pivot at the
 * same point that carries the rig, and the camera as the pivot's child. One settings value goes to
 * both target and rig, and its numbers are also written straight into the transforms and the
 * camera, so the view starts in place.
 */
#include "content/level/LevelCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace content {

namespace {
using tarnwick::Runtime::Cameras::TriDimensional::CameraRig;
using tarnwick::Runtime::Cameras::TriDimensional::CameraTarget;
}  // namespace

CameraTarget& LevelCamera::Add(float startHeight) {
    CameraRig::Settings look;
    look.offset = {0.0f, kDistance};
    // Turned half round, so that the camera sits on the −z side, where the player falls.
    look.rotation = {kPitch, 180.0f, 0.0f};
    look.fov = kFieldOfView;

    auto& targetObject = engine::SceneObject::Create("player_camera_target");
    targetObject.GetTransform().SetPosition({0.0f, startHeight, 0.0f});
    auto& target = targetObject.Attach<CameraTarget>();
    target.settings = look;

    auto& pivot = engine::SceneObject::Create("camera_rig");
    pivot.GetTransform().SetPosition({0.0f, startHeight, 0.0f});
    pivot.GetTransform().SetRotation(engine::EulerDegrees(look.rotation));
    auto& cameraObject = engine::SceneObject::Create("main_camera", &pivot.GetTransform());
    // The offset is in the pivot's tilted axes, so turning the pivot swings the camera round it at
    // a constant 12.5.
    cameraObject.GetTransform().SetLocalPosition({look.offset.x, look.offset.y, 0.0f});
    auto& camera = cameraObject.Attach<engine::Camera>();
    camera.SetMain(true);
    camera.SetFieldOfView(kFieldOfView);
    auto& rig = pivot.Attach<CameraRig>();
    rig._camera = camera;
    rig._defaultSettings = look;
    rig.target = target;
    return target;
}

}  // namespace content
