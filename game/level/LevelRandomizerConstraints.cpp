/*
 * Turns an authored profile into random gate contents. The constructor builds the action and range
 * pairs and a matching list of actions; GenerateAction draws from that list, and its result is
 * meant to be passed to GenerateValue, which draws from the range paired with it.
 */
#include "game/level/LevelRandomizerConstraints.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "framework/utilities/Conversions.h"

namespace game {

LevelRandomizerConstraints::LevelRandomizerConstraints(
    const std::vector<LevelRandomizerConstraint>& source) {
    for (const LevelRandomizerConstraint& entry : source) {
        auto same = [&](const auto& added) { return added.first == entry.type; };
        // A repeated action is refused because the range lookup stops at the first match and would
        // leave the second range unused.
        if (std::any_of(_constraints.begin(), _constraints.end(), same))
            throw std::invalid_argument("randomizer profile lists " + MultActionName(entry.type) +
                                        " twice");
        _constraints.emplace_back(entry.type, entry.range);
    }
    for (const auto& added : _constraints) _allowedCountActions.push_back(added.first);
}

MultAction LevelRandomizerConstraints::GenerateAction(engine::Random& random) const {
    const auto count = static_cast<std::int32_t>(_allowedCountActions.size());
    return _allowedCountActions.at(static_cast<std::size_t>(random.Next(0, count)));
}

std::int32_t LevelRandomizerConstraints::GenerateValue(MultAction action,
                                                       engine::Random& random) const {
    // The upper end is excluded, so a range of 2 to 3 can only give 2, and 1 to 5 gives 1 to 4.
    for (const auto& [type, range] : _constraints)
        if (type == action)
            return random.Next(tarnwick::Extensions::TruncateToInt32(range.x),
                               tarnwick::Extensions::TruncateToInt32(range.y));
    throw std::out_of_range("randomizer profile has no range for " + MultActionName(action));
}

}  // namespace game
