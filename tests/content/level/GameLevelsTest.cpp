#include "content/level/GameLevels.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/level/LevelCurve.h"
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
#include "game/platforms/FinishPlatform.h"
#include "game/platforms/Multiplier.h"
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
    int rings = 0;
    // Every gate's sign and number, in the order the tower holds them.
    std::vector<std::string> gates;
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
    const std::int32_t skin = GameLevels::Setup(built.number).skin.value_or(0);
    built.skin = content::LevelLook::Get().skins.at(static_cast<std::size_t>(skin))->MainColor();
    for (engine::SceneObject* root : runtime.GetScenes().FindScene(scene)->RootObjects()) {
        std::vector<game::Platform*> rings;
        root->FindComponentsInSubtree(rings);
        // The first ring below the start (the finish has a look of its own).
        for (game::Platform* ring : rings) {
            if (ring->HasModifier<game::StartPlatform>() ||
                ring->HasModifier<game::FinishPlatform>())
                continue;
            if (built.rings++ == 0) built.ring = ring->Color();
        }
        for (game::Multiplier* gate : root->FindComponentsInSubtree<game::Multiplier>())
            built.gates.push_back(std::to_string(static_cast<int>(gate->Action())) + ":" +
                                  std::to_string(gate->Number()));
        std::vector<tarnwick::Runtime::Audio::DefaultAudioPlayer*> players;
        root->FindComponentsInSubtree(players, true);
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
    // A set drops repeats, so a size equal to the number of entries means that no two share a
    // seed, or a scene name.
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

// Each authored level, built at its own number, has its seed, its sky, the model it names and no
// sound player of its own; neighbours in the cycle differ in skin and sky.
TEST(GameLevels, EachLevelBuildsWithItsSeedSkySkinAndModel) {
    const std::vector<LevelEntry>& levels = GameLevels::Entries();
    const std::vector<game::SkyboxChangerSkybox> skies = content::LevelProfiles::Skies();
    std::vector<Built> built;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        built.push_back(Build(levels[i], static_cast<std::int32_t>(i)));
        const Built& b = built.back();
        EXPECT_EQ(b.ring, b.skin) << levels[i].scene;
        EXPECT_EQ(b.number, static_cast<std::int32_t>(i) + 1) << levels[i].scene;
        EXPECT_EQ(b.seed, levels[i].seed) << levels[i].scene;
        EXPECT_EQ(b.rings, content::LevelCurve::Rings(b.number)) << levels[i].scene;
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

// Past the authored levels a slot of the list builds the level of the number played: its
// generated seed, sky and model, and the curve's ring count; a retry of the same number builds
// the same level.
TEST(GameLevels, ASlotBuildsTheLevelOfTheNumberPlayed) {
    const std::vector<game::SkyboxChangerSkybox> skies = content::LevelProfiles::Skies();
    for (const std::int32_t completed : {5, 11, 199}) {
        const std::int32_t number = completed + 1;
        const content::LevelSetup setup = GameLevels::Setup(number);
        const LevelEntry& slot = GameLevels::Entries()[static_cast<std::size_t>(completed) %
                                                       GameLevels::Entries().size()];
        const Built b = Build(slot, completed);
        EXPECT_EQ(b.number, number);
        EXPECT_EQ(b.seed, setup.seed) << number;
        EXPECT_NE(b.seed, slot.seed) << number;
        EXPECT_EQ(b.rings, content::LevelCurve::Rings(number)) << number;
        EXPECT_EQ(b.fog, skies.at(static_cast<std::size_t>(*setup.sky)).fog) << number;
        const bool single = setup.model == content::PlayerModel::SingleCharacter;
        EXPECT_EQ(b.icon, single ? 1 : 0) << number;
        const Built again = Build(slot, completed);
        EXPECT_EQ(again.seed, b.seed);
        EXPECT_EQ(again.gates, b.gates) << number;
    }
}

// A level is its number: the same number gives the same level, neighbours differ in seed, skin
// and sky (across the end of the authored list too), and a generated seed is never the 0 that
// asks for the clock.
TEST(GameLevels, ANumberAlwaysGivesTheSameLevelAndNeighboursDiffer) {
    for (std::int32_t n = 1; n <= 100; ++n) {
        const content::LevelSetup a = GameLevels::Setup(n);
        const content::LevelSetup b = GameLevels::Setup(n);
        const content::LevelSetup next = GameLevels::Setup(n + 1);
        ASSERT_EQ(a.seed, b.seed) << n;
        ASSERT_EQ(a.sky, b.sky) << n;
        ASSERT_GT(a.seed, 0) << n;
        ASSERT_NE(a.seed, next.seed) << n;
        ASSERT_NE(a.skin, next.skin) << n;
        ASSERT_NE(a.sky, next.sky) << n;
        ASSERT_GE(*a.skin, 0) << n;
        ASSERT_LT(*a.skin, 3) << n;
        ASSERT_GE(*a.sky, 0) << n;
        ASSERT_LT(*a.sky, 3) << n;
        ASSERT_EQ(a.rings, content::LevelCurve::Rings(n)) << n;
    }
    EXPECT_EQ(GameLevels::Setup(0).seed, 42);
    EXPECT_EQ(GameLevels::Setup(-7).seed, 42);
    EXPECT_EQ(GameLevels::Setup(3).model, content::PlayerModel::SingleCharacter);
    EXPECT_EQ(GameLevels::Setup(4).model, content::PlayerModel::Crowd);
    EXPECT_GT(GameLevels::Setup(std::numeric_limits<std::int32_t>::max()).seed, 0);
}

// The host's seed goes to the first level the run builds, wherever saved progress starts the
// run, and to that level alone, again when it is played again.
TEST(GameLevels, TheHostsSeedReplacesTheSeedOfTheFirstLevelPlayed) {
    // The levels in the order they are played (levels completed before, the slot's scene), each
    // with the seed it must be built with.
    struct Step {
        std::int32_t completed;
        const char* scene;
        std::int32_t seed;
    };
    using Run = std::vector<Step>;
    const Run runs[] = {
        {{0, "level_1", 9001}, {1, "level_2", 7}, {0, "level_1", 9001}},
        {{3, "level_4", 9001}, {4, "level_5", 99}, {3, "level_4", 9001}},
    };
    for (const Run& run : runs) {
        engine::Runtime runtime;
        GameLevels::Register(runtime.GetScenes(), 9001);
        runtime.Assets().EnableAll();
        const content::LevelValues values = content::LevelValues::Get();
        for (const Step& step : run) {
            values.levelsCompleted->SetValue(step.completed);
            runtime.GetScenes().Load(step.scene);
            runtime.RunFrames(1);
            EXPECT_EQ(values.seed->Value(), step.seed)
                << "first " << run[0].scene << ", then " << step.scene;
        }
        runtime.Shutdown();
    }
}

TEST(GameLevels, WithoutAHostSeedEveryLevelKeepsItsOwn) {
    engine::Runtime runtime;
    GameLevels::Register(runtime.GetScenes());
    runtime.Assets().EnableAll();
    const content::LevelValues values = content::LevelValues::Get();
    values.levelsCompleted->SetValue(2);
    runtime.GetScenes().Load("level_3");
    runtime.RunFrames(1);
    EXPECT_EQ(values.seed->Value(), 1234);
    runtime.Shutdown();
}

TEST(GameLevels, TheHostsSeedReplacesTheFirstLevelsAlone) {
    engine::Runtime runtime;
    GameLevels::Register(runtime.GetScenes(), 9001);
    runtime.Assets().EnableAll();
    const content::LevelValues values = content::LevelValues::Get();
    runtime.GetScenes().Load("level_1");
    runtime.RunFrames(1);
    EXPECT_EQ(values.seed->Value(), 9001);
    values.levelsCompleted->SetValue(1);
    runtime.GetScenes().Load("level_2");
    runtime.RunFrames(1);
    EXPECT_EQ(values.seed->Value(), 7);
    // The first slot again, six levels on: the level of that number, not the host's seed.
    values.levelsCompleted->SetValue(5);
    runtime.GetScenes().Load("level_1");
    runtime.RunFrames(1);
    EXPECT_EQ(values.seed->Value(), GameLevels::Setup(6).seed);
    runtime.Shutdown();
}

}  // namespace
