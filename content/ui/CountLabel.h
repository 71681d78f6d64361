#pragma once
#include "engine/core/SceneObject.h"
#include "framework/ui/NumberLabel.h"
#include "framework/values/ValueObjects.h"

namespace content {

// The player's count on screen: large, outlined, centred just below the top of the screen, with
// the model's prefix before the number.
class CountLabel {
public:
    // At least 6 % of a 1920-unit-high canvas.
    static constexpr float kFontSize = 132.0f;
    // From the top of the screen to the top of the label, in canvas units.
    // Below the level number and the progress bar.
    static constexpr float kBelowTop = 140.0f;
    // The label's box is this many times the font size high.
    static constexpr float kLineHeight = 1.4f;

    // A canvas holding the label, following `count` and reading `prefix` at every update.
    static tarnwick::Runtime::UI::NumberLabel& Add(tarnwick::Runtime::IntObject& count,
                                                   tarnwick::Runtime::StringObject& prefix);
};

}  // namespace content
