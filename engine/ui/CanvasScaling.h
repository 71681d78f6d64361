#pragma once
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

enum class CanvasScaleMode { Fixed, FollowScreen };

// Decides the scale factor of the canvas on its object. By default one canvas unit is one pixel
// (a constant scale factor of 1). Scaling with the screen size keeps a layout made for the
// reference resolution the same on every screen, matching its width (0), its height (1) or a
// blend of the two measured in doublings.
class CanvasScaling final : public Component {
public:
    CanvasScaleMode mode = CanvasScaleMode::Fixed;
    float scaleFactor = 1.0f;
    Vector2 designResolution{800.0f, 600.0f};
    float heightWeight = 0.0f;

    float ScaleFor(Vector2 screen) const;
};

}  // namespace engine
