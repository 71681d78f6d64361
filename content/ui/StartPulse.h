#pragma once
#include "engine/ui/LayoutRect.h"
#include "framework/ui/UITweener.h"

namespace content {

// The start screen's words breathe: their opacity goes down to a faint level and back, without
// end, from each time they are shown.
class StartPulse {
public:
    static constexpr float kFaintest = 0.35f;
    // One way; a whole breath takes twice as long.
    static constexpr float kSeconds = 0.9f;

    // A tweener on the element's own object, with an opacity group added when it has none.
    // Each activation puts the words back at full opacity and starts the pulse again, so a
    // start screen shown for the next level pulses once, not twice over.
    static tarnwick::Runtime::UI::UITweener& Add(engine::LayoutRect& words);
};

}  // namespace content
