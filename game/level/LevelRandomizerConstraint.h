#pragma once
#include "engine/math/Types.h"
#include "game/platforms/MultAction.h"

namespace game {

// One entry of a randomizer profile: an allowed action and the numbers it may take, from
// range.x inclusive to range.y exclusive, both truncated toward zero.
struct LevelRandomizerConstraint {
    MultAction type = MultAction::Div;
    engine::Vector2 range{0.0f};
};

}  // namespace game
