/*
 * Provides the shared ground for the camera tests: a fixture that owns the runtime and builds
 * targets and rigs, with helpers for settings and for comparing rotations. A test makes a target,
 * may attach modifiers to the target's object or hand the target to a rig, then steps the runtime
 * and reads the transforms back.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/camera/CameraRig.h"
#include "framework/camera/CameraTarget.h"

namespace cameratest {

using tarnwick::Runtime::Cameras::TriDimensional::CameraRig;
using tarnwick::Runtime::Cameras::TriDimensional::CameraTarget;

constexpr float kFrame = 1.0f / 60.0f;

inline CameraRig::Settings MakeSettings(engine::Vector2 offset, engine::Vector3 rotation, float fov,
                                        bool align = false) {
    CameraRig::Settings s;
    s.offset = offset;
    s.alignWithTargetRotation = align;
    s.rotation = rotation;
    s.fov = fov;
    return s;
}

// Gives the angle in degrees of the turn from one rotation to the other. A quaternion and its
// negation are the same rotation, hence the absolute value; rounding can push the dot product past
// 1, where acos yields NaN, hence the cap. A dot product of 0.5 gives 2 × 60 = 120 degrees.
inline float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
    const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return glm::degrees(2.0f * std::acos(d > 1.0f ? 1.0f : d));
}

// A runtime stepping 1/60 s frames, and builders for rigs and targets whose fields are set before
// their creation step runs, as content builds them.
class CameraScene : public testing::Test {
protected:
    CameraTarget& MakeTarget(const char* name, engine::Vector3 position,
                             const CameraRig::Settings& settings, bool overrides = true,
                             bool autoselect = false) {
        engine::BuildScope scope;
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.GetTransform().SetPosition(position);
        auto& target = object.Attach<CameraTarget>();
        target.settings = settings;
        target.m_overrideCameraSettings = overrides;
        target._autoselectOnStart = autoselect;
        return target;
    }

    // A pivot at the origin with a camera child at 60° and no offset yet.
    CameraRig& MakeRig(CameraTarget* target, const CameraRig::Settings& defaults = {},
                       CameraRig::UpdateType update = CameraRig::UpdateType::FrameStep) {
        // The scope stays open until the return, so the rig's target, camera and defaults are in
        // place when its creation step runs.
        engine::BuildScope scope;
        engine::SceneObject& pivot = engine::SceneObject::Create("rig");
        engine::SceneObject& cameraObject =
            engine::SceneObject::Create("camera", &pivot.GetTransform());
        auto& camera = cameraObject.Attach<engine::Camera>();
        camera.SetFieldOfView(60.0f);
        auto& rig = pivot.Attach<CameraRig>();
        rig.target = target;
        rig._camera = &camera;
        rig._defaultSettings = defaults;
        rig._updateType = update;
        return rig;
    }

    static engine::Transform& CameraOf(CameraRig& rig) { return rig._camera->GetTransform(); }

    // As a base-class member it is constructed before a derived fixture's own members, so their
    // initialisers can already create objects.
    engine::Runtime runtime;
};

}  // namespace cameratest
