/*
 * Resolves one authored skin, by forced index or level progression, and puts it on every platform
 * in the generation's list.
 */
#include "game/level/LevelSkinner.h"

#include <stdexcept>
#include <string>

namespace game {

const LevelSkinner::Materials& LevelSkinner::SkinFor(const GenerationData& data) const {
    const auto count = static_cast<std::int32_t>(_platformsMaterials.size());
    const std::int32_t id =
        _forceSkin ? _skinId : data.CalculateProgressionItemId(_changeRate, count);
    if (id < 0 || id >= count)
        throw std::out_of_range("no platform skin " + std::to_string(id) + " for level " +
                                std::to_string(data.levelNumber));
    return _platformsMaterials[static_cast<std::size_t>(id)];
}

void LevelSkinner::OnPostProcess(const GenerationData& data) {
    // Resolved before the loop, so a bad index throws while all platforms are still unchanged. A
    // skin without materials throws later, from SetMaterial at the first platform.
    const Materials& skin = SkinFor(data);
    for (const engine::Ref<Platform>& platform : *data.platfroms) platform->SetMaterial(skin);
}

}  // namespace game
