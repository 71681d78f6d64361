#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Types.h"
#include "engine/services/Random.h"
#include "game/level/LevelRandomizerConstraint.h"
#include "game/platforms/MultAction.h"

namespace game {

// A profile made ready for drawing: its actions in profile order and each action's range.
class LevelRandomizerConstraints {
public:
    // std::invalid_argument when an action is listed twice.
    explicit LevelRandomizerConstraints(const std::vector<LevelRandomizerConstraint>& source);

    // One draw. std::out_of_range for an empty profile.
    MultAction GenerateAction(engine::Random& random) const;
    // One draw from the action's truncated range. std::out_of_range for an action outside the
    // profile or a range whose ends are reversed.
    std::int32_t GenerateValue(MultAction action, engine::Random& random) const;

    const std::vector<MultAction>& AllowedActions() const { return _allowedCountActions; }

private:
    std::vector<MultAction> _allowedCountActions;
    // Keyed by action, in the order added; a profile has a handful of entries at most.
    std::vector<std::pair<MultAction, engine::Vector2>> _constraints;
};

}  // namespace game
