#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/camera/CameraTargetModifier.h"

namespace tarnwick::Runtime::Cameras::TriDimensional::CameraTargetModifiers {

// Drags its object toward another object axis by axis, every frame: a factor of 1 pins that axis
// to the other object, 0 leaves it free, and values between close that share of the gap per frame.
class CameraTargetBlend final : public CameraTargetModifier {
public:
    enum class Space : std::int32_t { World = 0, Local = 1 };

    // Authored. `target` may be empty; then nothing moves.
    engine::Ref<engine::SceneObject> target;
    Space m_space = Space::World;
    // Used clamped to 0..1; a factor that is not a number counts as 0.
    float m_targetX = 0.0f;
    float m_targetY = 0.0f;
    float m_targetZ = 0.0f;

    void OnFrame(float stepSeconds) override;
};

}  // namespace tarnwick::Runtime::Cameras::TriDimensional::CameraTargetModifiers
