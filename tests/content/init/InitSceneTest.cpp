/*
 * Runs the game from its init scene and checks what follows: which scenes load, which values and
 * analytics events change, and how sound and haptics follow their settings. The tests act through
 * the shared GameAssets events and values, as when levelWin and then nextLevelRequest are invoked,
 * and afterwards run frames until afterLevelLoad is raised. Audio, haptics and analytics are
 * reached through static access, so the fixture sets them up before loading and restores what a
 * test may have changed. The GameMusic test stands apart and examines the synthesized samples
 * without a runtime.
 */
#include "content/init/InitScene.h"

#include <gtest/gtest.h>

#include "content/level/GameLevels.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/init/GameAudio.h"
#include "content/init/GameMusic.h"
#include "content/level/LevelSounds.h"
#include "content/shared/GameAssets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Atmosphere.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/Log.h"
#include "engine/services/RecordingAnalyticsBackend.h"
#include "framework/audio/DefaultAudioPlayer.h"
#include "tests/framework/saving/SaveFixture.h"

namespace {

using Texts = std::vector<std::string>;
using tarnwick::Runtime::Audio::AudioManager;

// The game from its init scene, with physics and nothing drawn; analytics are recorded.
class InitSceneTest : public testing::Test {
protected:
    // The order matters: backend, physics, scenes and assets are all in place before the init
    // scene loads. Four frames then bring in the interface and the first level, which the first
    // test relies on as it runs no more of them. The seed 42 goes to the first level played; the
    // second keeps its own 7.
    InitSceneTest() {
        engine::Atmosphere::Reset();
        engine::Analytics::SetBackend(analytics);
        runtime.AddSystem(physics);
        content::RegisterGameScenes(runtime.GetScenes(), 42);
        runtime.Assets().EnableAll();
        runtime.GetScenes().Load(content::kInitScene);
        runtime.RunFrames(4);
    }
    // Shutdown comes while physics is still a system, and physics is removed before its own
    // destruction, which precedes the runtime's. The static services go back to their defaults,
    // since a test that turned haptics off would otherwise break the next one that expects them
    // on.
    ~InitSceneTest() override {
        runtime.Shutdown();
        runtime.RemoveSystem(physics);
        engine::Analytics::SetBackend(nullptr);
        engine::Analytics::SetInfoLogging(false);
        engine::Haptics::SetEnabled(true);
    }

    // Names come in the scene manager's order, and the tests compare the whole list, so an extra
    // scene or a changed order fails as well as a missing one.
    Texts Loaded() {
        Texts names;
        for (engine::Scene* scene : runtime.GetScenes().LoadedScenes())
            names.push_back(scene->Name());
        return names;
    }
    // Flattens both shapes of event to one string: a design event gives its name, such as
    // "game_start", and the others join two names with a space, such as "level_start level_1".
    Texts Progression() {
        Texts events;
        for (const engine::AnalyticsEvent& e : analytics->Events())
            events.push_back(e.kind == engine::AnalyticsEvent::Kind::Design
                                 ? e.name
                                 : e.firstName + " " + e.secondName);
        return events;
    }
    // Frames until the scene manager raises afterLevelLoad (at most 20).
    int FramesToNextLevel() {
        // A load finishing during the fifth frame returns 5. A result of 20 can mean that the
        // event never came, so callers that don't expect an exact count assert that it is below
        // 20.
        int frames = 0;
        bool loaded = false;
        const auto note = tarnwick::Runtime::EventObject<>::Callback::Lambda(
            game.afterLevelLoad, [&loaded] { loaded = true; });
        game.afterLevelLoad->BindEvent(note);
        while (!loaded && frames < 20) {
            runtime.RunFrames(1);
            ++frames;
        }
        // The callback writes to the local variable loaded, so it must be unbound before this
        // function returns, or a later level load would write to a variable that is gone.
        game.afterLevelLoad->UnbindEvent(note);
        return frames;
    }
    // Reads a mixer parameter by name. A failed lookup fails the test with that name; the starting
    // value 1 matches neither of the levels expected here, 0 for on and -80 for off.
    float Volume(const char* parameter) {
        float value = 1.0f;
        EXPECT_TRUE(content::GameAudio::Get().mixer->GetFloat(parameter, value)) << parameter;
        return value;
    }

    // First in, last out: the game saves into a folder of the test's own, so that no earlier
    // run's progress decides where it starts.
    saving_test::DataFolder data;
    // Kept here as well as in the service so that Progression can read the events back. Members
    // are initialized before the constructor's body runs, so it exists when SetBackend receives
    // it.
    std::shared_ptr<engine::RecordingAnalyticsBackend> analytics =
        std::make_shared<engine::RecordingAnalyticsBackend>();
    engine::Runtime runtime;
    engine::PhysicsWorld physics;
    engine::ScopedLogCapture log;
    content::GameAssets game = content::GameAssets::Get();
};

TEST_F(InitSceneTest, StartsWithTheInterfaceThenTheFirstLevelWhichBecomesActive) {
    EXPECT_EQ(Loaded(), (Texts{"init", "ui", "level_1"}));
    EXPECT_EQ(runtime.GetScenes().ActiveScene().Name(), "level_1");
    EXPECT_EQ(game.currentLevelId->Value(), 0);
    EXPECT_EQ(game.level.levelNumber->Value(), 1);
    EXPECT_EQ(game.level.seed->Value(), 42);
    EXPECT_EQ(runtime.PreferredFrameRate(), 60);
    EXPECT_EQ(Progression(), (Texts{"game_start"}));
    EXPECT_TRUE(log->Texts(engine::LogLevel::Warning).empty());
    EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());
}

TEST_F(InitSceneTest, TheLevelsSoundsPlayThroughTheAudioManagersEffectsPoolAlone) {
    AudioManager* manager = AudioManager::Instance();
    ASSERT_EQ(manager, content::GameAudio::Get().manager);
    Texts pools;
    engine::Transform& audio = manager->AudioSourcesParent()->GetTransform();
    for (int i = 0; i < audio.ChildCount(); ++i) pools.push_back(audio.Child(i).Owner().Name());
    EXPECT_EQ(pools, (Texts{"music_pool", "effects_pool", "interface_pool"}));

    // No frame runs between the event and the checks, so the source must be handed out while the
    // event is being raised. The empty default pool shows that the sound was sent to the effects
    // group and did not fall back.
    content::LevelSounds::Get().bounce->Invoke();
    const auto* effects = manager->SourcePool(*content::GameAudio::Get().effects);
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->HandedOut().size(), 1u);
    EXPECT_TRUE(manager->DefaultSourcePool()->HandedOut().empty());
    // A player of the level's own would play every sound a second time.
    for (engine::Scene* scene : runtime.GetScenes().LoadedScenes())
        for (engine::SceneObject* root : scene->RootObjects()) {
            std::vector<tarnwick::Runtime::Audio::DefaultAudioPlayer*> players;
            root->FindComponentsInSubtree(players, true);
            EXPECT_TRUE(players.empty()) << scene->Name();
        }
}

TEST_F(InitSceneTest, MusicLoopsQuietlyOnTheMusicGroupAcrossLevels) {
    // Searches afresh at each call, so the second call after the level change proves that the same
    // source object is still there, and not a new one started in its place.
    auto find = [this]() -> engine::AudioSource* {
        for (engine::SceneObject* root : runtime.GetScenes().FindScene("init")->RootObjects())
            if (root->Name() == "music") return root->FindComponent<engine::AudioSource>();
        return nullptr;
    };
    engine::AudioSource* music = find();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->Loop());
    EXPECT_EQ(music->OutputGroup().Get(), content::GameAudio::Get().music);
    game.level.levelWin->Invoke();
    game.nextLevelRequest->Invoke();
    ASSERT_LT(FramesToNextLevel(), 20);
    EXPECT_EQ(find(), music);
    EXPECT_TRUE(music->IsPlaying());
}

TEST(GameMusic, TheLoopIsQuietAndJoinsInSilence) {
    const engine::PcmData loop = content::GameMusic::Synthesize();
    EXPECT_NEAR(loop.Seconds(), 8.0, 1e-6);
    float peak = 0.0f;
    for (float s : loop.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, content::GameMusic::kPeak);
    // The lower bound keeps a silent or nearly silent loop from passing: the peak must lie above
    // half of kPeak and at most at kPeak.
    EXPECT_GT(peak, content::GameMusic::kPeak * 0.5f);
    // The loop's end runs straight into its start, so both ends must be at zero; a jump between
    // the last sample and the first would be heard as a click on each round.
    EXPECT_EQ(loop.samples.front(), 0.0f);
    EXPECT_LT(std::fabs(loop.samples.back()), 1e-6f);
}

// The volumes are read without running a frame, so a setting must reach the mixer within SetValue.
// The groups are independent: switching effects off leaves music at 0, and the sound switch acts
// on the master volume.
TEST_F(InitSceneTest, EachSoundSwitchSilencesItsGroupOnceChanged) {
    EXPECT_EQ(Volume("master_volume"), 0.0f);
    game.effectsOn->SetValue(false);
    EXPECT_EQ(Volume("effects_volume"), -80.0f);
    EXPECT_EQ(Volume("music_volume"), 0.0f);
    game.soundOn->SetValue(false);
    EXPECT_EQ(Volume("master_volume"), -80.0f);
    game.soundOn->SetValue(true);
    game.effectsOn->SetValue(true);
    EXPECT_EQ(Volume("master_volume"), 0.0f);
    EXPECT_EQ(Volume("effects_volume"), 0.0f);
}

TEST_F(InitSceneTest, TheHapticsSettingSwitchesTheService) {
    EXPECT_TRUE(engine::Haptics::Enabled());
    game.hapticsOn->SetValue(false);
    EXPECT_FALSE(engine::Haptics::Enabled());
}

TEST_F(InitSceneTest, AWinCountsAtOnceAndNextLoadsTheNextLevelWithTheNumberAfter) {
    game.level.levelStart->Invoke();
    game.level.levelWin->Invoke();
    // The two counters part here on purpose: levelsCompleted goes to 1 with the win, while
    // levelNumber stays 1 until the next level is loaded and then becomes 2.
    EXPECT_EQ(game.levelsCompleted->Value(), 1);
    EXPECT_EQ(game.level.levelNumber->Value(), 1) << "the number changes with the next level";
    game.nextLevelRequest->Invoke();
    // Asked for between frames: the unload is done a frame later, a frame's pause, the load
    // takes effect at the end of a frame, a frame's pause, and the level is active.
    EXPECT_EQ(FramesToNextLevel(), 5);
    EXPECT_EQ(Loaded(), (Texts{"init", "ui", "level_2"}));
    EXPECT_EQ(runtime.GetScenes().ActiveScene().Name(), "level_2");
    EXPECT_EQ(game.currentLevelId->Value(), 1);
    EXPECT_EQ(game.level.levelNumber->Value(), 2);
    // The seed given to the fixture belongs to the first level played, so the second one is built
    // with its own.
    EXPECT_EQ(game.level.seed->Value(), 7);
    EXPECT_EQ(Progression(), (Texts{"game_start", "level_start level_1", "level_win level_1"}));
}

TEST_F(InitSceneTest, RetryAfterAFailPlaysTheSameLevelAgainWithoutCountingIt) {
    int reloads = 0;
    game.beforeLevelReload->BindEvent(tarnwick::Runtime::EventObject<>::Callback::Lambda(
        game.beforeLevelReload, [&reloads] { ++reloads; }));
    game.level.levelStart->Invoke();
    game.level.levelFail->Invoke();
    game.retryRequest->Invoke();
    // The event is raised within the retry request itself, before any frame has run. The reload
    // then takes the same five frames as moving on to a next level.
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(FramesToNextLevel(), 5);
    EXPECT_EQ(Loaded(), (Texts{"init", "ui", "level_1"}));
    EXPECT_EQ(game.currentLevelId->Value(), 0);
    EXPECT_EQ(game.levelsCompleted->Value(), 0);
    EXPECT_EQ(game.level.levelNumber->Value(), 1);
    EXPECT_EQ(Progression(), (Texts{"game_start", "level_start level_1", "level_fail level_1"}));
}

// After the last level of the list comes the first, with the number still counting up: its slot
// now builds the sixth level, which is made from its number.
TEST_F(InitSceneTest, TheListCyclesAndTheNumberKeepsCounting) {
    // Five wins take levelsCompleted from 0 to 5. The slot is then 5 modulo the five levels, which
    // is 0 and so level_1 again, while the number is 5 + 1 = 6.
    for (int i = 0; i < 5; ++i) {
        game.level.levelWin->Invoke();
        game.nextLevelRequest->Invoke();
        ASSERT_LT(FramesToNextLevel(), 20);
    }
    EXPECT_EQ(runtime.GetScenes().ActiveScene().Name(), "level_1");
    EXPECT_EQ(game.level.levelNumber->Value(), 6);
    EXPECT_EQ(game.level.seed->Value(), content::GameLevels::Setup(6).seed);
    EXPECT_NE(game.level.seed->Value(), 42);
}

}  // namespace
