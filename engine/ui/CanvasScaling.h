#pragma once
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

enum class CanvasScaleMode { Fixed, FollowScreen, FitScreen };

// Decides the scale factor of the canvas on its object. By default one canvas unit is one pixel
// (a constant scale factor of 1). Scaling with the screen size keeps a layout made for the
// reference resolution the same on every screen, matching its width (0), its height (1) or a
// blend of the two measured in doublings. Fitting the screen takes the smaller of the width's and
// the height's ratios, so that the whole reference layout shows on a screen of any shape (a
// portrait layout in a landscape window keeps its proportions, with room at the sides).
class CanvasScaling final : public Component {
public:
    CanvasScaleMode mode = CanvasScaleMode::Fixed;
    float uiScale = 1.0f;
    Vector2 designResolution{800.0f, 600.0f};
    float heightWeight = 0.0f;

    float ScaleFor(Vector2 screen) const;
};

}  // namespace engine
