#include "content/level/GameLevels.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/level/LevelLook.h"
#include "content/level/LevelProfiles.h"
#include "content/shared/LevelValues.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Atmosphere.h"
#include "engine/services/Log.h"
#include "framework/audio/DefaultAudioPlayer.h"
#include "game/platforms/Platform.h"
#include "game/platforms/StartPlatform.h"

namespace {

using content::GameLevels;
using content::LevelEntry;

// What one game level looks like once its tower stands.
struct Built {
    std::int32_t number = 0;
    std::int32_t seed = 0;
    std::int32_t icon = -1;
    engine::Color ring;
    // The main colour of the skin the entry names.
    engine::Color skin;
    engine::Color fog;
    int ownPlayers = 0;
};

Built Build(const LevelEntry& entry, std::int32_t completed) {
    const std::string& scene = entry.scene;
    engine::Atmosphere::Reset();
    engine::Runtime runtime;
    engine::PhysicsWorld physics;
    engine::ScopedLogCapture log;
    runtime.AddSystem(physics);
    GameLevels::Register(runtime.GetScenes());
    const content::LevelValues values = content::LevelValues::Get();
    values.levelsCompleted->SetValue(completed);
    runtime.Assets().EnableAll();
    runtime.GetScenes().Load(scene);
    for (int i = 0; i < 120 && !values.levelGenerated->Value(); ++i) runtime.RunFrames(1);
    Built built;
    built.number = values.levelNumber->Value();
    built.seed = values.seed->Value();
    built.icon = values.iconIndex->Value();
    built.fog = engine::Atmosphere::FogColor();
    built.skin =
        content::LevelLook::Get().skins.at(static_cast<std::size_t>(entry.skin))->MainColor();
    for (engine::SceneObject* root : runtime.GetScenes().FindScene(scene)->RootObjects()) {
        std::vector<game::Platform*> rings;
        root->GetComponentsInSubtree(rings);
        // The first ring below the start (the finish has a look of its own).
        for (game::Platform* ring : rings)
            if (!ring->HasModifier<game::StartPlatform>()) {
                built.ring = ring->Color();
                break;
            }
        std::vector<tarnwick::Runtime::Audio::DefaultAudioPlayer*> players;
        root->GetComponentsInSubtree(players, true);
        built.ownPlayers += static_cast<int>(players.size());
    }
    EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty()) << scene;
    runtime.Shutdown();
    runtime.RemoveSystem(physics);
    return built;
}

TEST(GameLevels, FiveLevelsWithTheirOwnSeedsAndOneWithTheSingleCharacter) {
    const std::vector<LevelEntry>& levels = GameLevels::Entries();
    ASSERT_GE(levels.size(), 5u);
    std::set<std::int32_t> seeds;
    std::set<std::string> scenes;
    int single = 0;
    for (const LevelEntry& level : levels) {
        seeds.insert(level.seed);
        scenes.insert(level.scene);
        single += level.model == content::PlayerModel::SingleCharacter ? 1 : 0;
    }
    EXPECT_EQ(seeds.size(), levels.size());
    EXPECT_EQ(scenes.size(), levels.size());
    EXPECT_EQ(single, 1);
    EXPECT_EQ(GameLevels::SceneNames(),
              (std::vector<std::string>{"level_1", "level_2", "level_3", "level_4", "level_5"}));
}

// Each level, built, has its seed, its sky, the model it names and no sound player of its own;
// its number follows the levels completed; neighbours in the cycle differ in skin and sky.
TEST(GameLevels, EachLevelBuildsWithItsSeedSkySkinAndModel) {
    const std::vector<LevelEntry>& levels = GameLevels::Entries();
    const std::vector<game::SkyboxChangerSkybox> skies = content::LevelProfiles::Skies();
    std::vector<Built> built;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        built.push_back(Build(levels[i], static_cast<std::int32_t>(i) + 4));
        const Built& b = built.back();
        EXPECT_EQ(b.ring, b.skin) << levels[i].scene;
        EXPECT_EQ(b.number, static_cast<std::int32_t>(i) + 5) << levels[i].scene;
        EXPECT_EQ(b.seed, levels[i].seed) << levels[i].scene;
        EXPECT_EQ(b.fog, skies.at(static_cast<std::size_t>(levels[i].sky)).fog) << levels[i].scene;
        const bool single = levels[i].model == content::PlayerModel::SingleCharacter;
        EXPECT_EQ(b.icon, single ? 1 : 0) << levels[i].scene;
        EXPECT_EQ(b.ownPlayers, 0) << levels[i].scene;
    }
    for (std::size_t i = 0; i < built.size(); ++i) {
        const Built& next = built[(i + 1) % built.size()];
        EXPECT_NE(built[i].ring, next.ring) << levels[i].scene;
        EXPECT_NE(built[i].fog, next.fog) << levels[i].scene;
    }
}

TEST(GameLevels, TheHostsSeedReplacesTheFirstLevelsAlone) {
    engine::Runtime runtime;
    GameLevels::Register(runtime.GetScenes(), 9001);
    runtime.Assets().EnableAll();
    const content::LevelValues values = content::LevelValues::Get();
    runtime.GetScenes().Load("level_1");
    runtime.RunFrames(1);
    EXPECT_EQ(values.seed->Value(), 9001);
    runtime.GetScenes().Load("level_2");
    runtime.RunFrames(1);
    EXPECT_EQ(values.seed->Value(), 7);
    runtime.Shutdown();
}

}  // namespace
