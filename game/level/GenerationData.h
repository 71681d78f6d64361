#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Random.h"
#include "game/level/GenerationSettings.h"
#include "game/platforms/Multiplier.h"
#include "game/platforms/Platform.h"
#include "game/platforms/PlatformBase.h"

namespace game {

// What one generation hands to its post-processors. The lists and the random generator are the
// generator's own, shared rather than copied; the generator is positioned after the last gate
// angle, so post-processors that draw from it continue the level's seeded sequence.
class GenerationData {
public:
    using Platforms = std::vector<engine::Ref<Platform>>;
    using Multipliers = std::vector<engine::Ref<Multiplier>>;
    using Elements = std::vector<engine::Ref<PlatformBase>>;

    GenerationData(engine::Ref<GenerationSettings> settings, std::shared_ptr<engine::Random> random,
                   std::int32_t levelNumber, std::int32_t seed,
                   std::shared_ptr<const Platforms> platfroms,
                   engine::Ref<engine::SceneObject> levelRoot,
                   std::shared_ptr<const Multipliers> multipliers,
                   std::shared_ptr<const Elements> levelElements);

    const engine::Ref<GenerationSettings> settings;
    const std::shared_ptr<engine::Random> random;
    // Counted from 1.
    const std::int32_t levelNumber;
    const std::int32_t seed;
    // Ring platforms, top first; start and finish are not among them.
    const std::shared_ptr<const Platforms> platfroms;
    // Gates in the order they were made.
    const std::shared_ptr<const Multipliers> multipliers;
    // Start, each ring platform followed by its gates, finish.
    const std::shared_ptr<const Elements> levelElements;
    // The level parent: everything but the finish turns with it.
    const engine::Ref<engine::SceneObject> levelRoot;

    // Which of `itemsCount` cycling items (skins, skies, profiles) this level uses when the item
    // changes every `changeRate` levels. Computed in 32-bit floats:
    // floor(fmod((levelNumber - 1) / changeRate, itemsCount)). Meaningful for a level number, a
    // change rate and an item count of at least 1; a level below 1 gives a negative index, and a
    // zero rate or count gives 0.
    std::int32_t CalculateProgressionItemId(std::int32_t changeRate, std::int32_t itemsCount) const;
};

}  // namespace game
