/*
 * Hands the level's generation data to one randomizer, whose index comes from the level's
 * progression, the change rate and the list size.
 */
#include "game/level/LevelRandomizerSelector.h"

#include <stdexcept>
#include <string>

namespace game {

void LevelRandomizerSelector::OnPostProcess(const GenerationData& data) {
    const auto count = static_cast<std::int32_t>(_randomizers.size());
    const std::int32_t id = data.CalculateProgressionItemId(_changeRate, count);
    // With an empty list count is 0, so no index passes.
    if (id < 0 || id >= count)
        throw std::out_of_range("no randomizer for level " + std::to_string(data.levelNumber));
    _randomizers[static_cast<std::size_t>(id)]->Randomize(data);
}

}  // namespace game
