#pragma once
#include <cstdint>

#include "engine/core/Asset.h"
#include "engine/core/Template.h"
#include "game/level/Pillar.h"
#include "game/platforms/IPlatform.h"
#include "game/platforms/Multiplier.h"
#include "game/platforms/Platform.h"
#include "game/platforms/StartPlatform.h"

namespace game {

// What a tower is built from: the element templates and the tower's proportions.
class GenerationSettings final : public engine::Asset {
public:
    engine::Template<Platform> platform;
    engine::Template<Multiplier> multiplier;
    engine::Template<Pillar> pillar;
    engine::Template<StartPlatform> startPlatform;
    // Any element whose root stands for a platform, until the finish has a modifier of its own.
    engine::Template<IPlatform> finishPlatform;
    std::int32_t platfromsCount = 10;
    float platformsInterval = 9.0f;
    std::int32_t multipliersPerPlatfrom = 3;
    std::int32_t pillarTopOffset = 20;
    std::int32_t pillarBottomOffset = 20;
    bool twoSidedMultipliers = true;
};

}  // namespace game
