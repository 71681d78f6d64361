#pragma once
#include "engine/math/Types.h"

namespace game {

// One sky: the gradient's two colours and the fog that goes with them.
struct SkyboxChangerSkybox {
    engine::Color top;
    engine::Color bottom;
    bool enableFog = false;
    engine::Color fog;
};

}  // namespace game
