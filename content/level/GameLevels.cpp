#include "content/level/GameLevels.h"

#include <algorithm>
#include <limits>

#include "content/level/LevelBuilder.h"
#include "content/shared/LevelValues.h"

namespace content {

namespace {

// Neighbours differ in skin and sky; the third level has the single character.
const std::vector<LevelEntry>& List() {
    static const std::vector<LevelEntry> entries{
        {"level_1", 42, 0, 0, PlayerModel::Crowd},
        {"level_2", 7, 1, 1, PlayerModel::Crowd},
        {"level_3", 1234, 2, 2, PlayerModel::SingleCharacter},
        {"level_4", 2027, 0, 1, PlayerModel::Crowd},
        {"level_5", 99, 1, 2, PlayerModel::Crowd},
    };
    return entries;
}

// The number shown is the player's progress, so it keeps counting as the list cycles; it stops
// at the largest value, as the count of completed levels does.
std::int32_t NumberAfter(std::int32_t completed) {
    return completed < std::numeric_limits<std::int32_t>::max() ? std::max(completed, 0) + 1
                                                                : completed;
}

}  // namespace

const std::vector<LevelEntry>& GameLevels::Entries() {
    return List();
}

std::vector<std::string> GameLevels::SceneNames() {
    std::vector<std::string> names;
    for (const LevelEntry& entry : Entries()) names.push_back(entry.scene);
    return names;
}

void GameLevels::Register(engine::Scenes& scenes, std::optional<std::int32_t> firstSeed) {
    for (std::size_t id = 0; id < Entries().size(); ++id) {
        LevelSetup setup;
        setup.seed = id == 0 && firstSeed ? *firstSeed : Entries()[id].seed;
        setup.model = Entries()[id].model;
        setup.skin = Entries()[id].skin;
        setup.sky = Entries()[id].sky;
        scenes.Register(Entries()[id].scene, [setup](engine::Scene& /*scene*/) {
            const LevelValues values = LevelValues::Get();
            values.levelNumber->SetValue(NumberAfter(values.levelsCompleted->Value()));
            LevelBuilder::Build(setup);
        });
    }
}

}  // namespace content
