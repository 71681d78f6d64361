#pragma once
#include "engine/math/Types.h"

namespace engine {

// The pointer as on-screen interfaces see it in one frame: pixels from the bottom-left corner and
// the primary button's edges.
struct PointerState {
    Vector2 position{0.0f};
    bool down = false;  // pressed in this frame
    bool held = false;
    bool up = false;  // released in this frame
};

// Where the pointer router reads the pointer from.
class PointerSource {
public:
    virtual ~PointerSource() = default;
    // False when there is no pointer to read.
    virtual bool Read(PointerState& out) const = 0;
};

}  // namespace engine
