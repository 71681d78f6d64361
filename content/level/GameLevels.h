#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/level/LevelBuilder.h"
#include "content/player/PlayerModels.h"
#include "engine/core/Scenes.h"

namespace content {

// One authored level: the tower's seed, the look and the player's model. Its gates and ring
// numbers follow the difficulty curve of its number, like every other level's.
struct LevelEntry {
    std::string scene;
    std::int32_t seed;
    // Indices into the level look's skins and the profiles' skies.
    std::int32_t skin;
    std::int32_t sky;
    PlayerModel model;
};

// The game's levels: the authored ones first, then an endless sequence made from the level
// number alone, so that a number always gives the same level. The list's scenes are slots the
// scene manager cycles through; what a slot builds is the level of the number being played.
class GameLevels {
public:
    // The authored levels, in order; their scenes are the level list (the index is the level id).
    static const std::vector<LevelEntry>& Entries();
    static std::vector<std::string> SceneNames();
    // Level `number` (counted from 1; anything below is the first): an authored entry's seed and
    // look, or for later numbers a seed, skin, sky and model drawn from the number; the rings,
    // gates and ring numbers from the difficulty curve.
    static LevelSetup Setup(std::int32_t number);
    // Sets the ring numbers of `setup` (its seed, rings and gates given) so that each ring takes
    // the curve's share for level `number` of what the best pass holds there.
    static void FitRings(std::int32_t number, LevelSetup& setup);
    // Registers every entry's scene. Its level's number is set from the completed levels when
    // the scene is built. `firstSeed` (the host's --seed) replaces the seed of the first level
    // built, whichever it is (saved progress may start the run at any), each time that level is
    // built. A level of the list has no start tap, sound player or count label of its own: the
    // game's init and ui scenes bring those.
    static void Register(engine::Scenes& scenes, std::optional<std::int32_t> firstSeed = {});
};

}  // namespace content
