#pragma once
#include <cstdint>

#include "engine/core/Scenes.h"

namespace content {

// The scene a level is played in: the generator with its post-processors, a camera looking at the
// tower, the light and the sky.
inline constexpr const char* kLevelScene = "level";

// Makes the level's shared values and registers the level scene. `seed` fixes the tower; 0 lets
// the generator draw a new one from the clock.
void RegisterLevelScenes(engine::Scenes& scenes, std::int32_t seed = 0);

}  // namespace content
