#pragma once
#include <cmath>

#include "engine/math/Types.h"

namespace engine {

// The smallest extent a shape gets: objects scaled to nothing (a segment that grows in from zero
// scale) keep a tiny but valid volume, since Bullet's contact maths fails on degenerate shapes.
inline constexpr float kMinShapeExtent = 1e-4f;

inline bool IsValidExtent(float value) {
    return std::isfinite(value) && value >= 0.0f;
}

inline Vector3 AbsScale(const Vector3& scale) {
    return {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
}

}  // namespace engine
