#pragma once
#include "engine/core/Signal.h"
#include "framework/camera/CameraRig.h"
#include "framework/camera/CameraSystemObjectBase.h"

namespace tarnwick::Runtime::Cameras::TriDimensional {

// A place for the camera to follow, with its own camera settings. Targets never know a rig: they
// announce themselves through the static change list, which every active rig listens to.
class CameraTarget final : public CameraSystemObjectBase {
public:
    // Every active rig's ChangeTarget, bound while the rig is active.
    inline static engine::Signal<CameraTarget, CameraTarget*> onChange;

    // Authored. Whether these settings replace the rig's defaults at the moment of selection;
    // from the next rig update on, the target's settings are in force either way.
    bool m_overrideCameraSettings = false;
    CameraRig::Settings settings;
    bool _autoselectOnStart = false;

    bool overrideCameraSettings() const { return m_overrideCameraSettings; }

    // Takes the camera of every active rig; nothing happens when no rig is listening.
    void ChangeTarget();
    void ChangeFov(float newFov) { settings.fov = newFov; }
    // Back to the field of view authored at creation.
    void ResetFov() { settings.fov = m_initialFov; }

    void OnCreate() override;
    void OnStart() override;

private:
    float m_initialFov = 0.0f;
};

}  // namespace tarnwick::Runtime::Cameras::TriDimensional
