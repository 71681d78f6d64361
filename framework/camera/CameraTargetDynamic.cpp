/*
 * Maps an outside value to a share of the configured range and scales the target's offset by it.
 */
#include "framework/camera/CameraTargetDynamic.h"

namespace tarnwick::Runtime::Cameras::TriDimensional::CameraTargetModifiers {

namespace {

// Where `value` lies from `min` (0) to `max` (1), clamped.
float Fraction(float value, float min, float max) {
    const float span = max - min;
    // Guards the division below; a bound that is not a number also ends here.
    if (!(span != 0.0f)) return 0.0f;
    const float t = (value - min) / span;
    if (!(t > 0.0f)) return 0.0f;
    return t < 1.0f ? t : 1.0f;
}

}  // namespace

void CameraTargetDynamic::OnCreate() {
    CameraTargetModifier::OnCreate();
    if (cameraTarget()) m_initOffset = cameraTarget()->settings.offset;
}

void CameraTargetDynamic::UpdateOffset(float dependentValue) {
    if (!cameraTarget()) return;
    const float t = Fraction(dependentValue, m_dependantValueMin, m_dependantValueMax);
    // Starts from the stored offset, so repeated calls do not compound. Offset 2, multiplier 3 and
    // t 0.5 give 4.
    cameraTarget()->settings.offset =
        m_initOffset + (m_initOffset * m_maxOffsetMultiplier - m_initOffset) * t;
}

}  // namespace tarnwick::Runtime::Cameras::TriDimensional::CameraTargetModifiers
