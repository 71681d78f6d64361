/*
 * Tests the asset singletons, the scene singletons and a few small helpers against a real engine
 * runtime. The test assets append lines such as a.setup to one shared journal, so a test can
 * compare the exact order of setup, ticks and teardown. An initializer object drives the assets it
 * lists: one list is set up when the initializer is created, the other in the first Step, and
 * destroying its object leads to teardown. Where a field has to be set before creation runs, the
 * object is built inside a BuildScope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/services/Log.h"
#include "framework/bootstrap/FramerateAdjuster.h"
#include "framework/bootstrap/MonoSingleton.h"
#include "framework/bootstrap/SOSInitializer.h"
#include "framework/bootstrap/SOSingleton.h"
#include "framework/bootstrap/Utils.h"

using engine::LogLevel;
using engine::SceneObject;
using tarnwick::Runtime::Singletons::MonoSingleton;
using tarnwick::Runtime::Singletons::SOSBase;
using tarnwick::Runtime::Singletons::SOSingleton;
using tarnwick::Runtime::Singletons::SOSInitializer;

namespace {

using Journal = std::vector<std::string>;
// Outlives each test, so the fixture empties it on construction; otherwise the exact comparisons
// would see lines from earlier tests.
Journal journal;

// A singleton that follows the house rule: its own work only when the base call succeeds.
class Service final : public SOSingleton<Service> {
public:
    // The base call returns false for a second asset of the class and also for a repeated call on
    // the asset that already holds the instance, so neither journals a setup.
    bool Initialize() override {
        if (!SOSingleton::Initialize()) return false;
        journal.push_back(Name() + ".setup");
        return true;
    }
    void Tick() override { journal.push_back(Name() + ".tick"); }
    // Unlike Initialize, the base call keeps succeeding for the asset that holds the instance, so
    // two calls journal two teardown lines.
    bool Destruct() override {
        if (!SOSingleton::Destruct()) return false;
        journal.push_back(Name() + ".teardown");
        return true;
    }
};

// Journals nothing but ticks; Exists and Instance show when it was initialized.
class Other final : public SOSingleton<Other> {
public:
    void Tick() override { journal.push_back(Name() + ".tick"); }
};

class SingletonsTest : public testing::Test {
protected:
    SingletonsTest() { journal.clear(); }

    template <class T>
    T& Asset(const char* name) {
        return runtime.Assets().Create<T>(name);
    }
    // Attach comes before the lists are filled, so the scope has to hold creation back until this
    // function returns; without it the initializer would be created with empty lists. On return
    // the awake list has been initialized, while the start list waits for the next Step.
    SOSInitializer& MakeInitializer(std::vector<engine::Ref<SOSBase>> awake,
                                    std::vector<engine::Ref<SOSBase>> start) {
        engine::BuildScope scope;
        auto& init = SceneObject::Create("init").Attach<SOSInitializer>();
        init._awake = std::move(awake);
        init._start = std::move(start);
        return init;
    }

    // Declared before log, so it is built first and destroyed last, and the capture lies within
    // the life of the runtime.
    engine::Runtime runtime;
    engine::ScopedLogCapture log;
};

// The step initializes the start list before it ticks, so b ticks in the same step in which it
// first exists, after the awake list's a. The step after Destroy brings a's teardown and no
// further ticks.
TEST_F(SingletonsTest, LifeOrderOfOneInitializer) {
    Service& a = Asset<Service>("a");
    Other& b = Asset<Other>("b");
    auto& init = MakeInitializer({&a}, {&b});
    EXPECT_EQ(journal, Journal{"a.setup"});
    EXPECT_FALSE(Other::Exists());
    runtime.Step(0.25f);
    EXPECT_TRUE(Other::Exists());
    EXPECT_EQ(Other::Instance(), &b);
    engine::Destroy(init.Owner());
    runtime.Step(0.25f);
    EXPECT_EQ(journal, (Journal{"a.setup", "a.tick", "b.tick", "a.teardown"}));
    EXPECT_EQ(Service::Instance(), &a);
}

// The second entry fails Initialize, which logs the message, but it stays in the list. One step
// therefore ticks the asset twice, and the end of the initializer tears it down twice.
TEST_F(SingletonsTest, AssetListedTwiceIsInitializedOnceAndSteppedTwice) {
    Service& a = Asset<Service>("a");
    auto& init = MakeInitializer({&a, &a}, {});
    EXPECT_TRUE(
        log->Contains(LogLevel::Info, "Asset singleton of type Service is already initialized"));
    runtime.Step(0.25f);
    engine::Destroy(init.Owner());
    runtime.Step(0.25f);
    EXPECT_EQ(journal, (Journal{"a.setup", "a.tick", "a.tick", "a.teardown", "a.teardown"}));
}

// The instance belongs to first, so the base calls fail on second and its overrides return before
// they journal. No step runs before the object is destroyed, hence no tick lines.
TEST_F(SingletonsTest, SecondAssetOfAClassNeverRunsItsOwnWork) {
    Service& first = Asset<Service>("first");
    Service& second = Asset<Service>("second");
    auto& init = MakeInitializer({&first, &second}, {});
    EXPECT_EQ(Service::Instance(), &first);
    EXPECT_EQ(log->Texts(LogLevel::Info),
              std::vector<std::string>{"Asset singleton of type Service is already initialized"});
    engine::Destroy(init.Owner());
    runtime.Step(0.25f);
    EXPECT_EQ(journal, (Journal{"first.setup", "first.teardown"}));
    EXPECT_FALSE(second.Destruct());
}

// The instance stays set after Destruct, so the second Initialize returns false. Calling Destruct
// first is no way to get a fresh setup.
TEST_F(SingletonsTest, DestructDoesNotGiveTheInstanceUp) {
    Service& a = Asset<Service>("a");
    EXPECT_TRUE(a.Initialize());
    EXPECT_TRUE(a.Destruct());
    EXPECT_FALSE(a.Initialize());
    EXPECT_TRUE(Service::Exists());
}

// The asset outlives the scene, so the initializer from the second load finds the instance taken
// and logs. The single teardown belongs to the first load's initializer; the second one is still
// alive when the lines are counted.
TEST_F(SingletonsTest, ReloadedInitializerLogsAndTearsDownAgain) {
    Service& a = Asset<Service>("a");
    runtime.GetScenes().Register("level", [&](engine::Scene&) {
        SceneObject::Create("init").Attach<SOSInitializer>()._awake = {&a};
    });
    runtime.GetScenes().Load("level");
    runtime.Step(0.25f);
    runtime.GetScenes().Load("level");
    runtime.Step(0.25f);
    EXPECT_TRUE(
        log->Contains(LogLevel::Info, "Asset singleton of type Service is already initialized"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.setup"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.teardown"), 1);
}

// One entry is null and the other refers to an asset destroyed before the initializer exists. Both
// are passed over in setup, tick and teardown without a log line.
TEST_F(SingletonsTest, EmptyListsAndEntriesDoNothing) {
    Service& gone = Asset<Service>("gone");
    engine::Destroy(gone);
    auto& init = MakeInitializer({nullptr, &gone}, {});
    runtime.Step(0.25f);
    engine::Destroy(init.Owner());
    runtime.Step(0.25f);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log->Lines().empty());
}

// --- scene singletons

class Manager final : public MonoSingleton<Manager> {
public:
    static Manager* Live() { return instance.Get(); }
};

class Director final : public MonoSingleton<Director> {
public:
    int starts = 0;
    // The work after ClaimInstance runs only if the claim succeeds, so starts counts successful
    // claims.
    void OnCreate() override {
        if (!ClaimInstance()) return;
        ++starts;
    }
};

// The duplicate's owner is already dead when Attach returns, before any step. The checks after
// Step make sure that clearing the duplicate away leaves the instance with first.
TEST_F(SingletonsTest, LaterSceneSingletonDestroysItsOwnObject) {
    auto& first = SceneObject::Create("first").Attach<Manager>();
    auto& second = SceneObject::Create("second");
    second.Attach<Manager>();
    EXPECT_FALSE(second.IsAlive());
    EXPECT_TRUE(first.IsAlive());
    EXPECT_EQ(Manager::Live(), &first);
    runtime.Step(0.25f);
    EXPECT_TRUE(Manager::IsOnScene());
    EXPECT_EQ(Manager::Live(), &first);
}

// Destroying the owner gives the claim up at once: IsOnScene is false before any step, so next can
// claim straight away.
TEST_F(SingletonsTest, NextSceneSingletonClaimsOnceTheLiveOneIsGone) {
    auto& first = SceneObject::Create("first").Attach<Director>();
    engine::Destroy(first.Owner());
    EXPECT_FALSE(Director::IsOnScene());
    auto& next = SceneObject::Create("next").Attach<Director>();
    runtime.Step(0.25f);
    EXPECT_TRUE(next.IsAlive());
    EXPECT_EQ(next.starts, 1);
    EXPECT_TRUE(Director::IsOnScene());
}

// The flag is set inside the scope so that it is already true when the component is created. The
// load then replaces the scene while the object lives on in the persistent one.
TEST_F(SingletonsTest, PersistentSceneSingletonSurvivesLoads) {
    runtime.GetScenes().Register("level", [](engine::Scene&) {});
    auto& object = SceneObject::Create("manager");
    {
        engine::BuildScope scope;
        object.Attach<Manager>().persistent = true;
    }
    runtime.GetScenes().Load("level");
    runtime.Step(0.25f);
    EXPECT_TRUE(object.IsAlive());
    EXPECT_TRUE(object.GetScene().IsPersistent());
    EXPECT_TRUE(Manager::IsOnScene());
}

}  // namespace

namespace {

using tarnwick::Runtime::FramerateAdjuster;
using tarnwick::Runtime::Utils;

// The first adjuster has its 30 before creation runs at the end of the scope. The second has no
// scope, so its default of 60 applies during Attach and replaces the 30.
TEST(FramerateAdjusterTest, SetsTheTargetAtCreation) {
    engine::Runtime runtime;
    auto& object = SceneObject::Create("fps");
    {
        engine::BuildScope scope;
        object.Attach<FramerateAdjuster>().targetFramerate = 30;
    }
    EXPECT_EQ(runtime.PreferredFrameRate(), 30);
    SceneObject::Create("default").Attach<FramerateAdjuster>();
    EXPECT_EQ(runtime.PreferredFrameRate(), 60);
}

// The screen size is static and outlives the test, so the last line leaves 540 x 960 for the tests
// that follow.
TEST(UtilsTest, ScreenResolutionIsThePixelSize) {
    engine::Screen::SetSize(1080, 1920);
    EXPECT_EQ(Utils::ScreenResolution(), engine::Vector2(1080, 1920));
    engine::Screen::SetSize(540, 960);
}

// Load builds the level once and ReloadScene once more, which makes 2. The reload also drops the
// additive ui scene, leaving a single scene.
TEST(UtilsTest, ReloadSceneRebuildsTheActiveSceneAlone) {
    engine::Runtime runtime;
    int builds = 0;
    runtime.GetScenes().Register("level", [&](engine::Scene&) { ++builds; });
    runtime.GetScenes().Register("ui", [](engine::Scene&) {});
    runtime.GetScenes().Load("level");
    runtime.GetScenes().Load("ui", engine::SceneLoadMode::Additive);
    runtime.Step(0.25f);
    Utils::ReloadScene();
    runtime.Step(0.25f);
    EXPECT_EQ(builds, 2);
    ASSERT_EQ(runtime.GetScenes().SceneCount(), 1);
    EXPECT_EQ(runtime.GetScenes().ActiveScene().Name(), "level");
}

}  // namespace
