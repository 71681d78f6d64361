#pragma once
#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/math/Types.h"

namespace tower {

// Where the game's on-screen buttons are, for a bot that presses them like a person would.
class ScreenButtons {
public:
    // Whether the game's interface scene is loaded (the standalone level has none).
    static bool HasInterface(engine::Runtime& runtime);
    // The viewport position (0..1, y up) of the middle of the named element of the interface
    // scene, when it is shown.
    static std::optional<engine::Vector2> Shown(engine::Runtime& runtime, const std::string& name);
};

}  // namespace tower
