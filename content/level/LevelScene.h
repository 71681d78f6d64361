#pragma once
#include <cstdint>

#include "engine/core/Scenes.h"

namespace content {

// A level on its own, outside the game's scene flow: the generator with its post-processors, a
// camera looking at the tower, the light and the sky, and what the game's other scenes would
// otherwise bring (a tap anywhere starts it, its own count label and sound player). Development
// runs and content tests load it; the game plays the levels of GameLevels.
inline constexpr const char* kLevelScene = "level";

// Makes the level's shared values and registers the standalone level scene. `seed` fixes the
// tower; 0 lets the generator draw a new one from the clock. The level number picks the model.
void RegisterLevelScenes(engine::Scenes& scenes, std::int32_t seed = 0);

}  // namespace content
