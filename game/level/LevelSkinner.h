#pragma once
#include <cstdint>
#include <vector>

#include "game/level/LevelPostProcessor.h"
#include "game/level/LevelSkinnerMaterials.h"

namespace game {

// Gives the ring platforms the skin of this level; the skin changes every few levels.
class LevelSkinner final : public LevelPostProcessor {
public:
    using Materials = LevelSkinnerMaterials;

    // Authored.
    std::vector<Materials> _platformsMaterials;
    bool _forceSkin = false;
    std::int32_t _skinId = 0;
    std::int32_t _changeRate = 1;

    // The skin this level takes; std::out_of_range when there is none.
    const Materials& SkinFor(const GenerationData& data) const;

protected:
    void OnPostProcess(const GenerationData& data) override;
};

}  // namespace game
