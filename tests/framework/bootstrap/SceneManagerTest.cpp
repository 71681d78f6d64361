/*
 * Runs a scene manager inside a small game of made-up scenes and follows it frame by frame through
 * start-up, level switches, completion and failures. Loading a scene calls Build, which creates
 * the manager from the fixture's fields; after that the tests make requests and run frames. What
 * happened is read back from the loaded scenes, the journal of builds and events, and the captured
 * log. Exact frame counts matter, because a switch is spread over several frames: unload and wait,
 * load, then store the id and raise the event.
 */
#include "framework/bootstrap/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "framework/values/EventObject.h"
#include "framework/values/ValueObjects.h"

using engine::LogLevel;
using engine::LogLine;
using engine::SceneObject;
using tarnwick::Runtime::EventObject;
using tarnwick::Runtime::IntObject;
using tarnwick::Runtime::SceneManager;
using tarnwick::Runtime::VariableRef;

namespace engine {
// Readable failures.
void PrintTo(const LogLine& line, std::ostream* out) {
    *out << LogLevelName(line.level) << ": " << line.text;
}
}  // namespace engine

namespace {

using Texts = std::vector<std::string>;

LogLine Info(std::string text) {
    return {LogLevel::Info, std::move(text)};
}
LogLine Warning(std::string text) {
    return {LogLevel::Warning, std::move(text)};
}
LogLine Error(std::string text) {
    return {LogLevel::Error, std::move(text)};
}

// A game of registered scenes: "init" holds a scene manager (unless told otherwise), "boot" holds
// a persistent one, the rest hold a marker object each. Every build and every level-flow event is
// written to `journal`.
class SceneManagerTest : public testing::Test {
protected:
    // The names listed here are the ones that can be loaded; the test with a level called missing
    // relies on any other name failing. The builder is called at each load and reads the fixture's
    // fields as they are then, so a test has to change them before it loads the scene that holds
    // the manager.
    SceneManagerTest() {
        for (const char* name : {"init", "ui", "boot", "other", "level_a", "level_b", "level_c"})
            runtime.GetScenes().Register(name, [this, name](engine::Scene&) { Build(name); });
        Journal(afterLevelLoad, "afterLevelLoad");
        Journal(beforeLevelCompleted, "beforeLevelCompleted");
        Journal(afterLevelCompleted, "afterLevelCompleted");
        Journal(beforeLevelReload, "beforeLevelReload");
    }

    void Build(const std::string& scene) {
        journal.push_back("build " + scene);
        SceneObject& root = SceneObject::Create(scene + "_root");
        if ((scene == "init" && managerInInit) || scene == "boot") {
            auto& manager = root.Attach<SceneManager>();
            Configure(manager);
            manager.persistent = scene == "boot";
        }
    }

    void Configure(SceneManager& manager) {
        manager._settings = settings;
        manager._baseScenes = baseScenes;
        manager._levels = levels;
        // The two values are passed as references to assets, so a test can still change them
        // through levelId and levelsCompleted while the manager is running.
        manager._values.currentLevelId = VariableRef<std::int32_t>::Of(levelId);
        manager._values.levelsCompleted = VariableRef<std::int32_t>::Of(levelsCompleted);
        // Matched by position, and all four have the same type, so a swap would compile and show
        // only in the journal.
        manager._events = {&afterLevelLoad, &beforeLevelCompleted, &afterLevelCompleted,
                           &beforeLevelReload};
    }

    // Each raise notes the active scene and both values as they are at that moment.
    void Journal(EventObject<>& event, std::string name) {
        // The name is captured by value because the callback outlives this call. The active scene
        // and the values are looked up at each raise, which lets the tests see what changed before
        // an event and what after it.
        event.BindEvent(EventObject<>::Callback::Lambda(&event, [this, name] {
            journal.push_back(name + " active=" + runtime.GetScenes().ActiveScene().Name() +
                              " id=" + std::to_string(levelId.Value()) +
                              " completed=" + std::to_string(levelsCompleted.Value()));
        }));
    }

    template <class T>
    T& Asset(const char* name) {
        return runtime.Assets().Create<T>(name);
    }

    // The live scene manager, wherever it is.
    SceneManager& Manager() {
        // The loaded scenes do not include the persistent one, so it is added by hand and searched
        // last. While a duplicate in init still exists it would be found first, so after a start
        // from boot this must be called once the duplicate is gone.
        std::vector<engine::Scene*> scenes = runtime.GetScenes().LoadedScenes();
        scenes.push_back(&runtime.GetScenes().PersistentScene());
        for (engine::Scene* scene : scenes)
            for (SceneObject* root : scene->RootObjects())
                if (auto* manager = root->FindComponent<SceneManager>()) return *manager;
        throw std::logic_error("no live scene manager");
    }

    Texts Loaded() {
        Texts names;
        for (engine::Scene* scene : runtime.GetScenes().LoadedScenes())
            names.push_back(scene->Name());
        return names;
    }
    int LevelScenesLoaded() {
        int count = 0;
        // rfind with position 0 can match only at the start, so this counts the names that begin
        // with level_ and leaves out init and ui.
        for (const std::string& name : Loaded()) count += name.rfind("level_", 0) == 0 ? 1 : 0;
        return count;
    }

    // Loads `first` alone and runs the frames the start-up takes from there.
    void StartFrom(const std::string& first, int frames) {
        runtime.GetScenes().Load(first);
        runtime.RunFrames(frames);
    }
    // After two frames the user interface and the level are loaded; the third makes the level
    // active and raises afterLevelLoad.
    void StartFromInit() { StartFrom("init", 3); }

    // Has to stay above the assets: their initialisers call Asset, which uses runtime, and members
    // are initialised in the order they are declared.
    engine::Runtime runtime;
    engine::ScopedLogCapture log;
    IntObject& levelId = Asset<IntObject>("currentLevelId");
    IntObject& levelsCompleted = Asset<IntObject>("levelsCompleted");
    EventObject<>& afterLevelLoad = Asset<EventObject<>>("afterLevelLoad");
    EventObject<>& beforeLevelCompleted = Asset<EventObject<>>("beforeLevelCompleted");
    EventObject<>& afterLevelCompleted = Asset<EventObject<>>("afterLevelCompleted");
    EventObject<>& beforeLevelReload = Asset<EventObject<>>("beforeLevelReload");

    SceneManager::Settings settings;
    SceneManager::BaseScenes baseScenes{"init", "ui"};
    Texts levels{"level_a", "level_b", "level_c"};
    bool managerInInit = true;
    Texts journal;
};

TEST_F(SceneManagerTest, DefaultsOfTheRecords) {
    const SceneManager::Settings defaults;
    EXPECT_TRUE(defaults.logEventsToConsole);
    EXPECT_TRUE(defaults.loadUI);
    const SceneManager::Events events;
    EXPECT_FALSE(events.afterLevelLoad || events.beforeLevelCompleted ||
                 events.afterLevelCompleted || events.beforeLevelReload);
    EXPECT_EQ(static_cast<int>(SceneManager::EventType::Regural), 0);
    EXPECT_EQ(static_cast<int>(SceneManager::EventType::Error), 1);
    EXPECT_EQ(static_cast<int>(SceneManager::EventType::Warning), 2);
}

// --- start-up

TEST_F(SceneManagerTest, StartedFromTheInitializationSceneLoadsTheUserInterfaceThenTheLevel) {
    levelId.SetValue(1);
    runtime.GetScenes().Load("init");
    runtime.RunFrames(2);
    EXPECT_EQ(Loaded(), (Texts{"init", "ui", "level_b"}));
    EXPECT_EQ(journal, (Texts{"build init", "build ui", "build level_b"}))
        << "the initialization scene is neither unloaded nor built again";
    EXPECT_EQ(Manager().CurrentLevel(), "level_b");
    EXPECT_EQ(runtime.GetScenes().ActiveScene().Name(), "init") << "not active before a frame";
    runtime.RunFrames(1);
    EXPECT_EQ(journal.back(), "afterLevelLoad active=level_b id=1 completed=0");
    EXPECT_FALSE(Manager().IsSwitching());
    EXPECT_EQ(log->Lines(),
              (std::vector<LogLine>{Info("ui scene loaded"), Info("level_b scene loaded")}));
}

class SceneManagerUiTest : public SceneManagerTest, public testing::WithParamInterface<bool> {};

TEST_P(SceneManagerUiTest, WithoutTheUserInterfaceTheLevelFollowsTheInitializationSceneAlone) {
    // Switched off, or switched on with no scene named.
    const bool uiNamed = GetParam();
    // true leaves the user interface on with an empty scene name; false keeps the name ui and
    // switches it off. Both must skip that step, and without a log line.
    settings.loadUI = uiNamed;
    baseScenes.uiScene = uiNamed ? "" : "ui";
    StartFromInit();
    EXPECT_EQ(Loaded(), (Texts{"init", "level_a"}));
    EXPECT_EQ(log->Lines(), std::vector<LogLine>{Info("level_a scene loaded")});
}

INSTANTIATE_TEST_SUITE_P(UiOffOrUnnamed, SceneManagerUiTest, testing::Bool());

// Takes one frame more than a start from init, because the initialization scene must be loaded
// first. That load is also reported in the log, which a start from init does not do.
TEST_F(SceneManagerTest, StartedFromAnotherSceneReplacesItWithTheInitializationScene) {
    // The persistent manager of "boot" runs the start-up; the one in "init" is a duplicate.
    StartFrom("boot", 4);
    EXPECT_EQ(Loaded(), (Texts{"init", "ui", "level_a"}));
    EXPECT_EQ(journal, (Texts{"build boot", "build init", "build ui", "build level_a",
                              "afterLevelLoad active=level_a id=0 completed=0"}));
    EXPECT_EQ(log->Lines(),
              (std::vector<LogLine>{Info("init scene loaded"), Info("ui scene loaded"),
                                    Info("level_a scene loaded")}));
    EXPECT_TRUE(Manager().Owner().GetScene().IsPersistent());
    EXPECT_EQ(runtime.GetScenes().FindScene("init")->RootCount(), 0)
        << "the duplicate manager destroyed its object";
}

TEST_F(SceneManagerTest, StartedBesideOtherScenesUnloadsThemWithoutALine) {
    runtime.GetScenes().Load("other");
    runtime.GetScenes().Load("ui", engine::SceneLoadMode::Additive);
    runtime.GetScenes().Load("boot", engine::SceneLoadMode::Additive);
    // boot and ui are unloaded through the engine; "other", the last one left, is replaced.
    runtime.RunFrames(3);
    EXPECT_EQ(Loaded(), (Texts{"other"})) << "waiting for the unloads to be done";
    EXPECT_TRUE(log->Lines().empty());
    // Unloads take time: after three frames other is still alone, and the fourth replaces it with
    // init and ui. ui is unloaded with the rest even though it is a base scene, and is then loaded
    // afresh. The level needs two more frames.
    runtime.RunFrames(1);
    EXPECT_EQ(Loaded(), (Texts{"init", "ui"}));
    EXPECT_EQ(log->Lines(),
              (std::vector<LogLine>{Info("init scene loaded"), Info("ui scene loaded")}));
    runtime.RunFrames(2);
    EXPECT_EQ(Loaded(), (Texts{"init", "ui", "level_a"}));
    EXPECT_EQ(journal.back(), "afterLevelLoad active=level_a id=0 completed=0");
}

// --- switches

TEST_F(SceneManagerTest, ALevelSwitchStepByStep) {
    StartFromInit();
    log->Clear();
    journal.clear();
    Manager().LoadNextLevel();
    struct Frame {
        Texts loaded;
        std::string current;
        int id;
    };
    std::vector<Frame> frames;
    for (int i = 0; i < 5; ++i) {
        runtime.RunFrames(1);
        frames.push_back({Loaded(), Manager().CurrentLevel(), levelId.Value()});
    }
    const Texts gone{"init", "ui"}, next{"init", "ui", "level_b"};
    // In frames 1 to 3 no level is loaded while level_a is still named as the current one. Frame 4
    // loads level_b and changes the current level; frame 5 stores id 1 and raises the event.
    const std::vector<std::pair<Texts, std::string>> expected{{gone, "level_a"},
                                                              {gone, "level_a"},
                                                              {gone, "level_a"},
                                                              {next, "level_b"},
                                                              {next, "level_b"}};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frames[i].loaded, expected[i].first);
        EXPECT_EQ(frames[i].current, expected[i].second);
        EXPECT_EQ(frames[i].id, i < 4 ? 0 : 1) << "the id changes only when the switch ends";
    }
    EXPECT_EQ(journal, (Texts{"build level_b", "afterLevelLoad active=level_b id=1 completed=0"}));
    EXPECT_EQ(log->Lines(),
              (std::vector<LogLine>{Info("Scene level_a is unloading..."),
                                    Info("level_a is unloaded"), Info("level_b scene loaded")}));
}

// A level id to start from and what LoadNextLevel must lead to: from + 1, or 0 after the last.
// With three levels, 2 wraps to 0.
struct CycleCase {
    std::int32_t from;
    std::string nextScene;
    std::int32_t nextId;
};

class SceneManagerCycleTest : public SceneManagerTest,
                              public testing::WithParamInterface<CycleCase> {};

TEST_P(SceneManagerCycleTest, TheLevelsRunInACycle) {
    levelId.SetValue(GetParam().from);
    StartFromInit();
    Manager().LoadNextLevel();
    runtime.RunFrames(5);
    EXPECT_EQ(Manager().CurrentLevel(), GetParam().nextScene);
    EXPECT_EQ(levelId.Value(), GetParam().nextId);
    EXPECT_EQ(runtime.GetScenes().ActiveScene().Name(), GetParam().nextScene);
    EXPECT_EQ(runtime.GetScenes().SceneCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(ThreeLevels, SceneManagerCycleTest,
                         testing::Values(CycleCase{2, "level_a", 0}, CycleCase{0, "level_b", 1},
                                         CycleCase{1, "level_c", 2}));

TEST_F(SceneManagerTest, ASingleLevelIsUnloadedAndLoadedAgain) {
    levels = {"level_a"};
    StartFromInit();
    log->Clear();
    journal.clear();
    // In a list of one, the level after 0 is 0 again. Asking for the level that is already loaded
    // still runs the whole switch, unload included.
    Manager().LoadNextLevel();
    runtime.RunFrames(5);
    EXPECT_EQ(Loaded(), (Texts{"init", "ui", "level_a"}));
    EXPECT_EQ(journal, (Texts{"build level_a", "afterLevelLoad active=level_a id=0 completed=0"}));
    EXPECT_EQ(log->Lines(),
              (std::vector<LogLine>{Info("Scene level_a is unloading..."),
                                    Info("level_a is unloaded"), Info("level_a scene loaded")}));
}

TEST_F(SceneManagerTest, ReloadRaisesItsEventBeforeTheLevelStartsUnloading) {
    levelId.SetValue(2);
    StartFromInit();
    log->Clear();
    journal.clear();
    // Starting values that make a callback which never runs fail the checks: it would leave false
    // and 99. A count of 0 means the unloading line had not been written when the event was
    // raised.
    bool stillLoaded = false;
    std::size_t linesBefore = 99;
    beforeLevelReload.BindEvent(EventObject<>::Callback::Lambda(this, [&] {
        stillLoaded = runtime.GetScenes().FindScene("level_c") != nullptr;
        linesBefore = log->Lines().size();
    }));
    Manager().ReloadLevel();
    runtime.RunFrames(5);
    EXPECT_TRUE(stillLoaded);
    EXPECT_EQ(linesBefore, 0u);
    EXPECT_EQ(journal, (Texts{"beforeLevelReload active=level_c id=2 completed=0", "build level_c",
                              "afterLevelLoad active=level_c id=2 completed=0"}));
    EXPECT_EQ(log->Texts(LogLevel::Info), (Texts{"Scene level_c is unloading...",
                                                 "level_c is unloaded", "level_c scene loaded"}));
}

TEST_F(SceneManagerTest, CompletingALevelCountsItBetweenItsEventsAndLoadsNothing) {
    StartFromInit();
    log->Clear();
    journal.clear();
    // Two calls without a frame between them count twice: 0 to 1, then 1 to 2. The first event of
    // each pair sees the old count and the second the new one.
    Manager().CompleteLevel();
    Manager().CompleteLevel();
    runtime.RunFrames(5);
    EXPECT_EQ(journal, (Texts{"beforeLevelCompleted active=level_a id=0 completed=0",
                              "afterLevelCompleted active=level_a id=0 completed=1",
                              "beforeLevelCompleted active=level_a id=0 completed=1",
                              "afterLevelCompleted active=level_a id=0 completed=2"}));
    EXPECT_TRUE(log->Lines().empty());
    EXPECT_EQ(levelId.Value(), 0);
}

TEST_F(SceneManagerTest, TheCompletedCountStopsAtItsLargestValue) {
    StartFromInit();
    // Adding 1 to the largest int32 would overflow, which is undefined for signed numbers, so the
    // count must stay where it is.
    levelsCompleted.SetValue(std::numeric_limits<std::int32_t>::max());
    Manager().CompleteLevel();
    EXPECT_EQ(levelsCompleted.Value(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(SceneManagerTest, TheLargestStoredIdIsFollowedByLevelZero) {
    StartFromInit();
    SceneManager& manager = Manager();
    // Set after the start-up, which would itself replace an id outside the list with 0. The next
    // id must be found without overflow, and it is not a plain remainder: 2147483648 % 3 is 2,
    // while the expected level is 0.
    levelId.SetValue(std::numeric_limits<std::int32_t>::max());
    manager.LoadNextLevel();
    runtime.RunFrames(5);
    EXPECT_EQ(levelId.Value(), 0);
}

TEST_F(SceneManagerTest, EventsLeftEmptyAreSkipped) {
    runtime.GetScenes().Load("init");
    // After one frame the manager exists but afterLevelLoad, due in the third, has not been raised
    // yet, so that step too runs with the events cleared.
    runtime.RunFrames(1);
    SceneManager& manager = Manager();
    manager._events = {};
    runtime.RunFrames(2);
    manager.CompleteLevel();
    manager.ReloadLevel();
    runtime.RunFrames(5);
    EXPECT_EQ(journal, (Texts{"build init", "build ui", "build level_a", "build level_a"}));
    EXPECT_EQ(levelsCompleted.Value(), 1);
}

// --- failures

TEST_F(SceneManagerTest, AnIdOutsideTheListFailsBeforeAnythingChanges) {
    StartFromInit();
    log->Clear();
    journal.clear();
    // Valid ids are 0 to 2; these are just below, just above and the smallest possible. The
    // exception comes from the call itself and not from a later frame, so the caller receives it
    // and no switch starts.
    for (const std::int32_t id : {-1, 3, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(id);
        EXPECT_THROW(Manager().LoadLevel(id), std::out_of_range);
    }
    runtime.RunFrames(5);
    EXPECT_EQ(Loaded(), (Texts{"init", "ui", "level_a"}));
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(SceneManagerTest, AnEmptyEntryIsReportedAndNothingIsUnloaded) {
    levels = {"level_a", ""};
    StartFromInit();
    log->Clear();
    // Id 1 is inside the list, so nothing is thrown, but its entry names no scene. That must be
    // noticed before level_a is unloaded, or no level would be left.
    Manager().LoadLevel(1);
    runtime.RunFrames(5);
    EXPECT_EQ(Loaded(), (Texts{"init", "ui", "level_a"}));
    EXPECT_EQ(log->Lines(), std::vector<LogLine>{Error("Level with id 1 not found")});
    EXPECT_FALSE(Manager().IsSwitching());
}

TEST_F(SceneManagerTest, WithLoggingOffEveryLineIsSilencedErrorsIncluded) {
    settings.logEventsToConsole = false;
    levels = {"level_a", "", "level_c"};
    // Each level of line has its occasion here: id 9 is outside the list (warning), entry 1 is
    // empty (error), LoadLevel(2) starts a switch and LoadLevel(0) waits for it (info). The ten
    // frames cover both switches, five each.
    levelId.SetValue(9);
    StartFromInit();
    Manager().LoadLevel(1);
    Manager().LoadLevel(2);
    Manager().LoadLevel(0);
    runtime.RunFrames(10);
    EXPECT_EQ(Loaded(), (Texts{"init", "ui", "level_a"}));
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(SceneManagerTest, ALevelSceneThatNeverArrivesEndsTheSwitchWithoutStoringItsId) {
    levels = {"level_a", "missing"};
    StartFromInit();
    log->Clear();
    journal.clear();
    Manager().LoadLevel(1);
    runtime.RunFrames(6);
    EXPECT_FALSE(Manager().IsSwitching());
    EXPECT_EQ(levelId.Value(), 0);
    EXPECT_TRUE(journal.empty()) << "no afterLevelLoad for a level that did not load";
    // The manager's own line comes first, then the engine's error about the scene it asked for.
    std::vector<std::string> sequence;
    for (const auto& line : log->Lines())
        if (line.text.find("missing") != std::string::npos) sequence.push_back(line.text);
    ASSERT_GE(sequence.size(), 2u);
    EXPECT_EQ(sequence[0], "missing scene loaded");
    EXPECT_EQ(sequence[1], "Scene 'missing' couldn't be loaded because it has not been registered");
    EXPECT_TRUE(log->Contains(LogLevel::Error,
                              "Scene 'missing' couldn't be loaded because it has "
                              "not been registered"));
    log->Clear();
    // The manager holds missing as its current level although it never loaded. There is nothing to
    // unload, so the waiting frames fall away and level_a is there after two.
    Manager().LoadLevel(0);
    runtime.RunFrames(2);
    EXPECT_EQ(Loaded(), (Texts{"init", "ui", "level_a"}));
    EXPECT_EQ(log->Texts(LogLevel::Info),
              (Texts{"missing is no longer loaded", "level_a scene loaded"}));
}

// --- requests the flow would otherwise get wrong

TEST_F(SceneManagerTest, ARequestDuringASwitchWaitsForItAndTheNewestWins) {
    StartFromInit();
    log->Clear();
    journal.clear();
    SceneManager& manager = Manager();
    // The first request starts at once; the next two find a switch in progress. A single request
    // is kept waiting, so 0 replaces 2 and level_c is never built. The ten frames below are two
    // switches of five.
    manager.LoadNextLevel();
    manager.LoadLevel(2);
    manager.LoadLevel(0);
    int mostLevels = 0;
    for (int frame = 0; frame < 10; ++frame) {
        runtime.RunFrames(1);
        mostLevels = std::max(mostLevels, LevelScenesLoaded());
    }
    EXPECT_EQ(mostLevels, 1) << "never two level scenes at once";
    EXPECT_EQ(Loaded(), (Texts{"init", "ui", "level_a"}));
    EXPECT_EQ(journal, (Texts{"build level_b", "afterLevelLoad active=level_b id=1 completed=0",
                              "build level_a", "afterLevelLoad active=level_a id=0 completed=0"}));
    EXPECT_EQ(log->Lines(),
              (std::vector<LogLine>{
                  Info("Scene level_a is unloading..."),
                  Info("Level with id 2 will load once the level switch in progress ends"),
                  Info("Level with id 0 will load once the level switch in progress ends"),
                  Info("level_a is unloaded"), Info("level_b scene loaded"),
                  Info("Scene level_b is unloading..."), Info("level_b is unloaded"),
                  Info("level_a scene loaded")}));
}

TEST_F(SceneManagerTest, ARequestDuringTheStartUpWaitsForTheFirstLevel) {
    runtime.GetScenes().Load("init");
    // The start-up is under way here, so the request has to wait. The seven frames that follow are
    // the two left of the start-up and five for the switch to level_c.
    runtime.RunFrames(1);
    Manager().LoadLevel(2);
    runtime.RunFrames(7);
    EXPECT_EQ(Loaded(), (Texts{"init", "ui", "level_c"}));
    EXPECT_EQ(journal, (Texts{"build init", "build ui", "build level_a",
                              "afterLevelLoad active=level_a id=0 completed=0", "build level_c",
                              "afterLevelLoad active=level_c id=2 completed=0"}));
}

TEST_F(SceneManagerTest, ARequestFromAfterLevelLoadRunsOnceTheSwitchHasEnded) {
    StartFromInit();
    journal.clear();
    bool once = false;
    afterLevelLoad.BindEvent(EventObject<>::Callback::Lambda(this, [&] {
        // Without the flag, the arrival of level_c would raise the event and ask for level_c
        // again, without end. The listener is bound after the start-up, so the first raise it
        // hears is the one for level_b.
        if (std::exchange(once, true)) return;
        Manager().LoadLevel(2);
    }));
    Manager().LoadNextLevel();
    runtime.RunFrames(10);
    EXPECT_EQ(journal, (Texts{"build level_b", "afterLevelLoad active=level_b id=1 completed=0",
                              "build level_c", "afterLevelLoad active=level_c id=2 completed=0"}));
}

TEST_F(SceneManagerTest, ALevelUnloadedBySomeoneElseIsNotWaitedFor) {
    StartFromInit();
    // The level is unloaded without going through the manager. The next switch must not wait for
    // an unload that has already happened, so level_b is loaded and announced after two frames
    // instead of five.
    runtime.GetScenes().UnloadAsync("level_a");
    runtime.RunFrames(2);
    log->Clear();
    journal.clear();
    Manager().LoadNextLevel();
    runtime.RunFrames(2);
    EXPECT_EQ(Loaded(), (Texts{"init", "ui", "level_b"}));
    EXPECT_EQ(journal, (Texts{"build level_b", "afterLevelLoad active=level_b id=1 completed=0"}));
    EXPECT_EQ(log->Lines(), (std::vector<LogLine>{Info("level_a is no longer loaded"),
                                                  Info("level_b scene loaded")}));
}

class SceneManagerStoredIdTest : public SceneManagerTest,
                                 public testing::WithParamInterface<std::int32_t> {};

TEST_P(SceneManagerStoredIdTest, AStoredIdOutsideTheListStartsAtLevelZeroWithAWarning) {
    const std::int32_t stored = GetParam();
    // Unlike LoadLevel, which throws for such an id, the start-up falls back to level 0 and stores
    // it. 3 is the first id past a list of three.
    levelId.SetValue(stored);
    StartFromInit();
    EXPECT_EQ(runtime.GetScenes().ActiveScene().Name(), "level_a");
    EXPECT_EQ(levelId.Value(), 0);
    EXPECT_EQ(log->Lines(),
              (std::vector<LogLine>{Info("ui scene loaded"),
                                    Warning("Stored level id " + std::to_string(stored) +
                                            " is outside the level list of 3 levels; starting "
                                            "at level 0"),
                                    Info("level_a scene loaded")}));
}

INSTANTIATE_TEST_SUITE_P(OutsideTheList, SceneManagerStoredIdTest,
                         testing::Values(3, 7, -1, -5, std::numeric_limits<std::int32_t>::min()));

TEST_F(SceneManagerTest, WithNoLevelsTheStartUpFailsWithAClearError) {
    levels = {};
    StartFromInit();
    // Falling back to level 0 cannot help with an empty list, since 0 is outside it too. The
    // exception is thrown inside the routine, so it ends up in the log instead of reaching the
    // test, and the scenes loaded before it stay.
    EXPECT_EQ(Loaded(), (Texts{"init", "ui"}));
    EXPECT_TRUE(log->Contains(LogLevel::Error,
                              "Exception in routine: Level id 0 is outside the level list of 0 "
                              "levels"));
}

TEST_F(SceneManagerTest, TheEnginesLastSceneIsReplacedByTheNextLevel) {
    // No base scenes: the level can end up as the only loaded scene, which the engine will not
    // unload.
    baseScenes = {};
    settings.loadUI = false;
    StartFrom("boot", 3);
    EXPECT_EQ(Loaded(), (Texts{"boot", "level_a"}));
    // With no initialization scene named, boot stays loaded beside the level. Removing it leaves
    // level_a as the only loaded scene.
    runtime.GetScenes().UnloadAsync("boot");
    runtime.RunFrames(2);
    log->Clear();
    Manager().LoadNextLevel();
    // Loading level_b replaces level_a, so there is no separate unload to wait for and no line
    // saying that level_a is unloaded; two frames are enough.
    runtime.RunFrames(2);
    EXPECT_EQ(Loaded(), (Texts{"level_b"}));
    EXPECT_EQ(levelId.Value(), 1);
    EXPECT_EQ(log->Texts(LogLevel::Info),
              (Texts{"Scene level_a is unloading...", "level_b scene loaded"}));
}

}  // namespace
