#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"

namespace engine {

// What a pointer notification tells its handler. Positions are screen pixels from the
// bottom-left corner.
struct PointerNotification {
    Vector2 position{0.0f};
    Vector2 pressPosition{0.0f};
    Vector2 delta{0.0f};
    // The element the pointer is over now, and the one that took the press.
    Ref<SceneObject> hovered;
    Ref<SceneObject> pressed;
};

}  // namespace engine
