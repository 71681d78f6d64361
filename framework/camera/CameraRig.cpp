#include "framework/camera/CameraRig.h"

#include <cmath>

#include "engine/core/Delegate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/camera/CameraTarget.h"
#include "framework/camera/CriticalDamping.h"
#include "framework/utilities/QuaternionExt.h"
#include "framework/utilities/VectorExt.h"

namespace tarnwick::Runtime::Cameras::TriDimensional {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using Extensions::QuaternionExt;
using Extensions::VectorExt;

CameraRig::Settings CameraRig::copiedSettings;

namespace {

// The share of the remaining distance a step covers: rate × step, within 0..1. A rate or step
// that is not a number covers nothing rather than spreading not-a-number into the pose.
float StepShare(float ratePerSecond, float d) {
    // A rate of 5 with a step of 0.02 covers 0.1 of the way; a rate of 100 with a step of 0.016
    // gives 1.6, cut to 1 so that the value lands on its goal and does not overshoot.
    const float share = ratePerSecond * d;
    // Written as a negation because every comparison with not-a-number is false; `share <= 0.0f`
    // would let it through.
    if (!(share > 0.0f)) return 0.0f;
    return share < 1.0f ? share : 1.0f;
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

float Degrees0To360(float radians) {
    // fmod keeps the sign of its input, so -450 becomes -90 here and 270 after the addition below.
    float degrees = std::fmod(glm::degrees(radians), 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    // -0.00001 lands on 360 after the addition; it names the same angle as 0.
    return degrees >= 360.0f ? 0.0f : degrees;
}

// The inverse of engine::EulerDegrees (yaw · pitch · roll): angles in 0..360 that rebuild `q`.
Vector3 EulerDegreesOf(const Quaternion& q) {
    // The conversion to a matrix expects a unit quaternion; a scaled one would distort the entries
    // read below.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[column][row]. Row 1, column 2 is −sin(pitch); column 2's rows 0 and 2 are cos(pitch)
    // times sin and cos of the yaw. atan2 keeps the pitch exact near ±90°, where asin is not.
    const float cosPitch = std::hypot(m[2][0], m[2][2]);
    const float pitch = std::atan2(-m[2][1], cosPitch);
    float yaw;
    float roll;
    // Below this limit, within about 0.06° of vertical, both arguments of each atan2 shrink toward
    // zero and the angles would be mostly rounding noise.
    if (cosPitch > 1e-3f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down, yaw and roll turn about the same axis: put it all in yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    return {Degrees0To360(pitch), Degrees0To360(yaw), Degrees0To360(roll)};
}

engine::Delegate<void(CameraTarget*)> ChangeTargetCallback(CameraRig* rig) {
    return engine::Delegate<void(CameraTarget*)>::Of<&CameraRig::ChangeTarget>(rig);
}

}  // namespace

// The defaults go in before the authored target is tried, so they stay in force when ChangeTarget
// turns an empty one away. The static references always pass to the newest rig.
void CameraRig::OnCreate() {
    _current = this;
    _settings = _defaultSettings;
    ChangeTarget(target.Get());
    _mainCamera = _camera;
    _mainUiCamera = _uiCamera;
}

void CameraRig::OnActivate() {
    _targetChanges.Add(CameraTarget::onChange.Add(ChangeTargetCallback(this)));
}

void CameraRig::OnDeactivate() {
    _targetChanges.CancelAll();
}

void CameraRig::ChangeTarget(CameraTarget* newTarget) {
    // A rig destroyed this frame takes no target, whoever asks.
    if (newTarget == nullptr || !newTarget->IsAlive() || !IsAlive()) return;
    SetSettings(newTarget->overrideCameraSettings() ? newTarget->settings : _defaultSettings);
    target = newTarget;
}

void CameraRig::SetSettings(const Settings& settings) {
    _settings = settings;
    // An aligned rig keeps its old goal here, since the step reads the rotation from the target
    // itself.
    if (!settings.alignWithTargetRotation)
        _targetedRotation = engine::EulerDegrees(settings.rotation);
}

CameraRig::Settings CameraRig::GetSettings() const {
    Settings pose;
    if (_camera) {
        const Vector3& local = _camera->GetTransform().LocalPosition();
        pose.offset = {local.x, local.y};
    }
    pose.alignWithTargetRotation = _defaultSettings.alignWithTargetRotation;
    pose.rotation = EulerDegreesOf(GetTransform().Rotation());
    pose.fov = 0.0f;
    return pose;
}

bool CameraRig::AlignPositionWithTarget() {
    if (!target) return false;
    GetTransform().SetPosition(target->GetTransform().Position());
    return true;
}

// The running shake is stopped first, so two routines never write the camera position in turns.
void CameraRig::Shake(float t, float amplitude) {
    if (_shake.IsRunning()) StopRoutine(_shake);
    if (!std::isfinite(amplitude)) amplitude = 0.0f;
    _shake = StartRoutine(ShakeRoutine(t, amplitude));
}

engine::Routine CameraRig::ShakeRoutine(float t, float amplitude) {
    float elapsed = 0.0f;
    while (elapsed < t) {
        if (_camera) {
            const Vector3 offset(_settings.offset.x, _settings.offset.y, 0.0f);
            _camera->GetTransform().SetLocalPosition(VectorExt::RandomOffset(offset, amplitude));
        }
        co_await engine::NextFrame();
        elapsed += engine::Time().stepSeconds;
    }
    SetSettings(_settings);
}

void CameraRig::OnFrame(float stepSeconds) {
    if (_updateType == UpdateType::FrameStep) Step(stepSeconds);
}

void CameraRig::OnLateFrame(float stepSeconds) {
    if (_updateType == UpdateType::LateFrameStep) Step(stepSeconds);
}

void CameraRig::OnPhysicsStep(float physicsStepSeconds) {
    if (_updateType == UpdateType::PhysicsStep) Step(physicsStepSeconds);
}

void CameraRig::FaceThePivot(Transform& cameraTransform) const {
    cameraTransform.SetRotation(
        VectorExt::LookRotation(cameraTransform.Position(), GetTransform().Position()));
}

void CameraRig::Step(float d) {
    if (!_camera || !target) return;
    const CameraTarget& followed = *target;
    const Transform& followedTransform = followed.GetTransform();
    Transform& pivot = GetTransform();
    Transform& cameraTransform = _camera->GetTransform();

    _settings = followed.settings;
    // Uses the positions left by the previous step. As a child, the camera is then carried along
    // by the pivot's move and turn below.
    FaceThePivot(cameraTransform);

    // With following switched off the pivot stays in place and the last accepted offset remains
    // the camera's goal; turning and zooming go on.
    if (_updatePosition) {
        const Vector3 offset(_settings.offset.x, _settings.offset.y, 0.0f);
        if (Finite(offset)) _targetedCameraLocalPos = offset;
        // The velocity is a member because the smoothing needs it from one step to the next.
        pivot.SetPosition(CriticalDamping::Follow(pivot.Position(), followedTransform.Position(),
                                                  _movementVelocity, positionSmoothTime(),
                                                  CriticalDamping::kNoSpeedLimit, d));
    }

    const Vector3& local = cameraTransform.LocalPosition();
    // With a rate of 100 and a step of 0.004 the share is 0.4, so a camera at x = 0 with its goal
    // at 2 moves to 0.8.
    cameraTransform.SetLocalPosition(local +
                                     (_targetedCameraLocalPos - local) *
                                         StepShare(_lerpSettings.localPositionLerpSpeed, d));

    const Quaternion turnTo = _settings.alignWithTargetRotation
                                  ? followedTransform.Rotation()
                                  : engine::EulerDegrees(followed.settings.rotation);
    // A rotation with a component that is not finite is dropped, and the pivot goes on turning
    // toward the last good one.
    if (Finite(turnTo)) _targetedRotation = turnTo;
    pivot.SetRotation(QuaternionExt::LerpNoRef(pivot.Rotation(), _targetedRotation,
                                               StepShare(_lerpSettings.rotationLerpSpeed, d)));

    // A field of view that is not finite leaves the camera's own value alone. Otherwise, going
    // from 60 to 40 with a share of 0.2 gives 56.
    if (std::isfinite(_settings.fov)) {
        const float fov = _camera->FieldOfView();
        _camera->SetFieldOfView(fov +
                                (_settings.fov - fov) * StepShare(_lerpSettings.fovLerpSpeed, d));
    }
}

}  // namespace tarnwick::Runtime::Cameras::TriDimensional
