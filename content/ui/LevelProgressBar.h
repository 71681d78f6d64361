#pragma once
#include "engine/core/Transform.h"
#include "framework/ui/ProgressBar.h"
#include "framework/values/FloatObject.h"

namespace content {

// The bar at the top of the HUD that fills as the crowd gets down the tower: a dark track and a
// fill that eases toward each new depth and warms from teal to gold on the way.
class LevelProgressBar {
public:
    // Thin, between the level number and the count.
    static constexpr engine::Vector2 kSize{560.0f, 24.0f};
    // From the top of the parent to the bar's top, in design units: clear of the level number's
    // rim above it.
    static constexpr float kBelowTop = 112.0f;
    static constexpr float kEaseSeconds = 0.25f;

    // Centred at the top of `parent`, following `progress` (mapped from its range) while active.
    static tarnwick::Runtime::UI::ProgressBar& Add(engine::Transform& parent,
                                                   tarnwick::Runtime::FloatObject& progress);
};

}  // namespace content
