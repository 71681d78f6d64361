#pragma once
#include <vector>

#include "engine/math/Curve.h"
#include "game/level/LevelRandomizerConstraint.h"
#include "game/level/SkyboxChangerSkybox.h"

namespace content {

// One difficulty: the gates of the first ring, the gates of the rest, and the ring numbers by
// ring index.
struct RandomizerProfile {
    const char* name = "level";
    std::vector<game::LevelRandomizerConstraint> start;
    std::vector<game::LevelRandomizerConstraint> regular;
    engine::Curve platformNumbers;
};

// The skies the levels cycle through (the gates follow the difficulty curve, LevelCurve).
class LevelProfiles {
public:
    // Dawn, day and dusk, each with fog in its bottom colour.
    static std::vector<game::SkyboxChangerSkybox> Skies();
};

}  // namespace content
