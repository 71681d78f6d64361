#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Scenes.h"

namespace content {

// The scene the game starts from and keeps loaded: the asset singletons and their initializer,
// the scene manager with the level list, analytics, the haptics switch, the frame rate, and the
// listeners that drive the level cycle.
inline constexpr const char* kInitScene = "init";

// Object names that the host and the tests look for.
struct InitNames {
    static constexpr const char* kSingletons = "singletons";
    static constexpr const char* kSceneManager = "scene_manager";
    static constexpr const char* kAnalytics = "analytics";
    static constexpr const char* kLevelFlow = "level_flow";
};

// Registers the whole game: "init", "ui" and the levels of GameLevels. `firstSeed` replaces the
// first level's seed.
void RegisterGameScenes(engine::Scenes& scenes, std::optional<std::int32_t> firstSeed = {});

}  // namespace content
