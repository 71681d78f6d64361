#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "game/level/LevelPostProcessor.h"
#include "game/level/LevelRandomizer.h"

namespace game {

// Picks the randomizer of this level, so that difficulty profiles change as levels advance.
class LevelRandomizerSelector final : public LevelPostProcessor {
public:
    // Authored.
    std::int32_t _changeRate = 1;
    std::vector<engine::Ref<LevelRandomizer>> _randomizers;

protected:
    // std::out_of_range when the level maps to no randomizer (an empty list, a level below 1).
    void OnPostProcess(const GenerationData& data) override;
};

}  // namespace game
