/*
 * Computes the pixels per canvas unit for a screen size in one of three modes.
 */
#include "engine/ui/CanvasScaling.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaling::ScaleFor(Vector2 screen) const {
    if (mode == CanvasScaleMode::Fixed) return std::max(uiScale, 1e-4f);
    const Vector2 ref = glm::max(designResolution, Vector2(1.0f));
    if (mode == CanvasScaleMode::FitScreen)
        return std::min(std::max(screen.x, 1.0f) / ref.x, std::max(screen.y, 1.0f) / ref.y);
    // Blending logarithms gives a weighted geometric mean: ratios 2 and 1 at weight 0.5 yield
    // 2^0.5, about 1.41.
    const float w = std::log2(std::max(screen.x, 1.0f) / ref.x);
    const float h = std::log2(std::max(screen.y, 1.0f) / ref.y);
    const float m = std::clamp(heightWeight, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * m);
}

}  // namespace engine
