#pragma once
#include "engine/math/Types.h"
#include "framework/camera/CameraTargetModifier.h"

namespace tarnwick::Runtime::Cameras::TriDimensional::CameraTargetModifiers {

// Scales the target's camera offset with an outside value (a count, a speed): at the low end of
// the range the authored offset, at the high end that offset times m_maxOffsetMultiplier.
class CameraTargetDynamic final : public CameraTargetModifier {
public:
    // Authored.
    float m_maxOffsetMultiplier = 100.0f;
    float m_dependantValueMin = 1.0f;
    float m_dependantValueMax = 100.0f;

    void SetDependantRange(float min, float max) {
        m_dependantValueMin = min;
        m_dependantValueMax = max;
    }
    // The offset for `dependentValue`'s place in the range, clamped to the range's ends. A range
    // may run downward (min above max). An empty range, or a value or bound that is not a number,
    // counts as the low end.
    void UpdateOffset(float dependentValue);

    // The target's offset as authored, taken at creation.
    const engine::Vector2& InitialOffset() const { return m_initOffset; }

    void OnCreate() override;

private:
    engine::Vector2 m_initOffset{0.0f};
};

}  // namespace tarnwick::Runtime::Cameras::TriDimensional::CameraTargetModifiers
