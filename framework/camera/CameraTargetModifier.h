#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/camera/CameraTarget.h"

namespace tarnwick::Runtime::Cameras::TriDimensional::CameraTargetModifiers {

// A component beside a CameraTarget that changes it over time. Modifiers are placed and wired in
// scenes; no code calls them. Without a target on their object they do nothing.
class CameraTargetModifier : public engine::Component {
public:
    const engine::Ref<CameraTarget>& cameraTarget() const { return _cameraTarget; }

    // Finds the target on this modifier's own object; derived steps call this first.
    void OnCreate() override;

protected:
    CameraTargetModifier() = default;
    void SetCameraTarget(CameraTarget* target) { _cameraTarget = target; }

private:
    engine::Ref<CameraTarget> _cameraTarget;
};

}  // namespace tarnwick::Runtime::Cameras::TriDimensional::CameraTargetModifiers
