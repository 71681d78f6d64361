/*
 * Stores one generation's results and maps its level number to an index into a cycling list. The
 * members are const, so the record cannot be pointed at other data later, while the shared random
 * generator can still be advanced through it.
 */
#include "game/level/GenerationData.h"

#include <cmath>
#include <utility>

#include "framework/utilities/Conversions.h"

namespace game {

GenerationData::GenerationData(engine::Ref<GenerationSettings> settings,
                               std::shared_ptr<engine::Random> random, std::int32_t levelNumber,
                               std::int32_t seed, std::shared_ptr<const Platforms> platfroms,
                               engine::Ref<engine::SceneObject> levelRoot,
                               std::shared_ptr<const Multipliers> multipliers,
                               std::shared_ptr<const Elements> levelElements)
    : settings(std::move(settings)),
      random(std::move(random)),
      levelNumber(levelNumber),
      seed(seed),
      platfroms(std::move(platfroms)),
      multipliers(std::move(multipliers)),
      levelElements(std::move(levelElements)),
      levelRoot(std::move(levelRoot)) {}

std::int32_t GenerationData::CalculateProgressionItemId(std::int32_t changeRate,
                                                        std::int32_t itemsCount) const {
    // The subtraction is taken in 64 bits so that the lowest level number cannot overflow.
    const float levelIndex = static_cast<float>(std::int64_t{levelNumber} - 1);
    const float quotient = levelIndex / static_cast<float>(changeRate);
    // Wraps the count of completed item periods. With a change rate of 3 and 4 items, level 15
    // gives 14 / 3 = 4.67, which wraps to 0.67 and floors to item 0 again.
    const float remainder = std::fmod(quotient, static_cast<float>(itemsCount));
    return tarnwick::Extensions::FloorToInt32(remainder);
}

}  // namespace game
