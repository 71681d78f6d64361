#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/player/PlayerModels.h"
#include "engine/core/Scenes.h"

namespace content {

// One scene of the game's level list: the tower's seed, the look and the player's model. The
// difficulty still follows the level number, so a level met again later in the cycle is harder.
struct LevelEntry {
    std::string scene;
    std::int32_t seed;
    // Indices into the level look's skins and the profiles' skies.
    std::int32_t skin;
    std::int32_t sky;
    PlayerModel model;
};

// The levels the game cycles through, in order; the index is the level id.
class GameLevels {
public:
    static const std::vector<LevelEntry>& Entries();
    static std::vector<std::string> SceneNames();
    // The level's number is set from the completed levels when its scene is built.
    // Registers every entry's scene. `firstSeed` (the host's --seed) replaces the seed of the
    // first level built, whichever it is (saved progress may start the run at any), each time
    // that level is built. A level of the list has no start tap, sound player or count label of its
    // own: the game's init and ui scenes bring those.
    static void Register(engine::Scenes& scenes, std::optional<std::int32_t> firstSeed = {});
};

}  // namespace content
