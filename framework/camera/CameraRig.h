#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SubscriptionScope.h"
#include "engine/math/Types.h"
#include "engine/render/Camera.h"
#include "framework/camera/CameraSystemObjectBase.h"

namespace tarnwick::Runtime::Cameras::TriDimensional {

class CameraTarget;

// The follow camera: this component's object is the pivot, the camera is its child. The pivot
// follows the current target with critically damped smoothing and turns toward the target's
// rotation; the camera sits at an offset under the pivot, always faces it, and eases its field of
// view. Any target can take every active rig by announcing itself (CameraTarget::ChangeTarget).
class CameraRig final : public CameraSystemObjectBase {
public:
    // A camera pose, copied by value.
    struct Settings {
        // x and y of the camera's local position under the pivot; its local z is always 0.
        engine::Vector2 offset{0.0f};
        // The pivot takes the target's own world rotation instead of `rotation`.
        bool alignWithTargetRotation = false;
        // Euler angles in degrees.
        engine::Vector3 rotation{0.0f};
        // Vertical field of view in degrees.
        float fov = 0.0f;
    };

    // Smoothing rates; the speeds are per second, so with the defaults every eased value arrives
    // within any step of 0.01 s or longer and only the position lags, by its smooth time.
    struct InterpolationSettings {
        float positionSmoothTime = 0.1f;
        float localPositionLerpSpeed = 100.0f;
        float rotationLerpSpeed = 100.0f;
        float fovLerpSpeed = 100.0f;
    };

    enum class UpdateType : std::int32_t { FrameStep = 0, LateFrameStep = 1, PhysicsStep = 2 };

    // A clipboard for authoring tools; nothing reads it while the game runs.
    static Settings copiedSettings;

    // The cameras and the rig of the rig created last; empty once that rig or camera is gone.
    static const engine::Ref<engine::Camera>& camera() { return _mainCamera; }
    static const engine::Ref<engine::Camera>& uiCamera() { return _mainUiCamera; }
    static const engine::Ref<CameraRig>& current() { return _current; }

    // Authored.
    engine::Ref<CameraTarget> target;
    engine::Ref<engine::Camera> _camera;
    // Only published through uiCamera().
    engine::Ref<engine::Camera> _uiCamera;
    UpdateType _updateType = UpdateType::FrameStep;
    InterpolationSettings _lerpSettings;
    Settings _defaultSettings;

    bool updatePosition() const { return _updatePosition; }
    void SetUpdatePosition(bool follow) { _updatePosition = follow; }
    UpdateType updateType() const { return _updateType; }
    void SetUpdateType(UpdateType type) { _updateType = type; }
    float positionSmoothTime() const { return _lerpSettings.positionSmoothTime; }
    void SetPositionSmoothTime(float seconds) { _lerpSettings.positionSmoothTime = seconds; }
    // True while a shake runs.
    bool shaking() const { return _shake.IsRunning(); }

    // Applies the target's settings when it overrides camera settings, else the defaults, and
    // makes it the current target. Null changes nothing.
    void ChangeTarget(CameraTarget* newTarget);
    void SetSettings(const Settings& settings);
    // The present pose: the camera's local x and y (zero without a camera), the pivot's Euler
    // angles in 0..360 degrees, the default alignment flag, and a field of view of 0.
    Settings GetSettings() const;
    // Puts the pivot on the target at once; false without a target.
    bool AlignPositionWithTarget();
    // Jolts the camera to random points within `amplitude` of its offset, for `t` seconds of
    // scaled game time, frame by frame. A new shake replaces one that is still running. A duration
    // that is not a number shakes not at all; an amplitude that is not finite shakes by nothing.
    void Shake(float t, float amplitude);

    // The settings in force and the rotation the pivot turns toward.
    const Settings& CurrentSettings() const { return _settings; }
    const engine::Quaternion& TargetedRotation() const { return _targetedRotation; }

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame(float stepSeconds) override;
    void OnLateFrame(float stepSeconds) override;
    void OnPhysicsStep(float physicsStepSeconds) override;

private:
    void Step(float d);
    void FaceThePivot(engine::Transform& cameraTransform) const;
    engine::Routine ShakeRoutine(float t, float amplitude);

    inline static engine::Ref<engine::Camera> _mainCamera;
    inline static engine::Ref<engine::Camera> _mainUiCamera;
    inline static engine::Ref<CameraRig> _current;

    bool _updatePosition = true;
    Settings _settings;
    engine::Quaternion _targetedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 _targetedCameraLocalPos{0.0f};
    engine::Vector3 _movementVelocity{0.0f};
    engine::RoutineHandle _shake;
    // The binding to the targets' announcements made by the last activation.
    engine::SubscriptionScope _targetChanges;
};

}  // namespace tarnwick::Runtime::Cameras::TriDimensional
