/*
 * Drives a real engine::Runtime frame by frame to check when scene, template and asset operations
 * take effect. The scene tests share a fixture that registers three scenes; a test queues loads or
 * unloads, calls RunFrames, then compares scene names, object references or recorded callback
 * lines. Most checks depend on the frame count, so an extra or missing RunFrames changes what is
 * tested. The template tests need no frame, since building is immediate. The asset test makes its
 * own Runtime because it also observes the shutdown.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SubscriptionScope.h"
#include "engine/core/Template.h"
#include "engine/services/Log.h"

using engine::SceneLoadMode;
using engine::SceneObject;

namespace {

// Keeps the list's order, so comparisons against the result check load order as well as
// membership. Every pointer is dereferenced, so the list must hold no nulls.
std::vector<std::string> Names(const std::vector<engine::Scene*>& scenes) {
    std::vector<std::string> names;
    for (auto* s : scenes) names.push_back(s->Name());
    return names;
}

// Gives each test a fresh runtime with "init", "ui" and "level" registered but not loaded. The
// shared builder derives the root's name from the scene it is given: loading "init" yields one
// root called "init_root".
class SceneTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"init", "ui", "level"})
            scenes.Register(
                name, [](engine::Scene& scene) { SceneObject::Create(scene.Name() + "_root"); });
    }
    // Must stay declared above the reference below, which is initialised from it.
    engine::Runtime runtime;
    engine::Scenes& scenes = runtime.GetScenes();
};

TEST_F(SceneTest, LoadTakesEffectAtTheEndOfTheFrame) {
    scenes.Load("init");
    // Load merely queues the request; the scene can't be found until a frame has run.
    EXPECT_EQ(scenes.FindScene("init"), nullptr);
    runtime.RunFrames(1);
    EXPECT_EQ(Names(scenes.LoadedScenes()), (std::vector<std::string>{"init"}));
    EXPECT_EQ(scenes.ActiveScene().Name(), "init");
    // Fatal on failure, because Root(0) below needs a root to exist.
    ASSERT_EQ(scenes.ActiveScene().RootCount(), 1);
    EXPECT_EQ(scenes.ActiveScene().Root(0).Name(), "init_root");

    // Two loads queued in one frame are carried out in call order, behind the scene already
    // present.
    scenes.Load("ui", SceneLoadMode::Additive);
    scenes.Load("level", SceneLoadMode::Additive);
    runtime.RunFrames(1);
    EXPECT_EQ(Names(scenes.LoadedScenes()), (std::vector<std::string>{"init", "ui", "level"}));
    EXPECT_EQ(scenes.ActiveScene().Name(), "init");  // additive loads keep the active scene

    // The default mode is Single: it replaces all three scenes, including the "level" already
    // loaded, so one "level" remains rather than two.
    scenes.Load("level");
    runtime.RunFrames(1);
    EXPECT_EQ(Names(scenes.LoadedScenes()), (std::vector<std::string>{"level"}));
}

TEST_F(SceneTest, NewParentlessObjectsGoIntoTheActiveScene) {
    scenes.Load("init");
    scenes.Load("ui", SceneLoadMode::Additive);
    runtime.RunFrames(1);
    // The lookup result is dereferenced, so the frame that completes the load has to come first.
    // "init" was active until here; without the switch, "made" would land there.
    ASSERT_TRUE(scenes.SetActiveScene(*scenes.FindScene("ui")));
    auto& made = SceneObject::Create("made");
    EXPECT_EQ(made.GetScene().Name(), "ui");
}

TEST_F(SceneTest, UnloadIsDoneAFrameLaterAndRefusedForTheLastScene) {
    scenes.Load("init");
    scenes.Load("level", SceneLoadMode::Additive);
    runtime.RunFrames(1);
    // Taken while the scene is loaded, so that the reference can later show the object's end by
    // testing false.
    engine::Ref<SceneObject> levelRoot = scenes.FindScene("level")->Root(0);

    auto operation = scenes.UnloadAsync("level");
    ASSERT_NE(operation, nullptr);
    // The unload of "level" counts as soon as it is requested: "init" is already treated as the
    // last scene although no frame has run since.
    EXPECT_EQ(scenes.UnloadAsync("init"), nullptr);  // would leave no scene
    EXPECT_EQ(scenes.UnloadAsync("missing"), nullptr);
    // The first frame destroys the scene's objects but leaves the operation unfinished; the second
    // marks it done. Merging the two calls would lose the state in between.
    runtime.RunFrames(1);
    EXPECT_FALSE(levelRoot);
    EXPECT_FALSE(operation->IsDone());
    runtime.RunFrames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(Names(scenes.LoadedScenes()), (std::vector<std::string>{"init"}));
}

TEST_F(SceneTest, PersistentObjectsSurviveSingleLoads) {
    scenes.Load("init");
    runtime.RunFrames(1);
    auto& keeper = SceneObject::Create("keeper");
    auto& child = SceneObject::Create("child", &keeper.GetTransform());
    scenes.MakePersistent(child);  // the whole root goes
    // Index 0 is "init_root", made by the scene's builder. It was not made persistent, so the
    // single load must destroy it.
    engine::Ref<SceneObject> doomed = scenes.ActiveScene().Root(0);

    scenes.Load("level");
    runtime.RunFrames(1);
    EXPECT_FALSE(doomed);
    engine::Ref<SceneObject> kept = keeper;
    EXPECT_TRUE(kept);
    EXPECT_TRUE(keeper.GetScene().IsPersistent());
    // The persistent scene holding "keeper" is not listed among the loaded scenes.
    EXPECT_EQ(Names(scenes.LoadedScenes()), (std::vector<std::string>{"level"}));
}

TEST_F(SceneTest, UnknownSceneIsAnErrorLine) {
    // Capturing starts before the request, so the line is caught whether it is logged by Load or
    // during the frame.
    engine::ScopedLogCapture log;
    scenes.Load("nowhere");
    runtime.RunFrames(1);
    EXPECT_TRUE(
        log->Contains(engine::LogLevel::Error,
                      "Scene 'nowhere' couldn't be loaded because it has not been registered"));
    // A failed load leaves the initial scene active; "untitled" is what the runtime has before a
    // load succeeds.
    EXPECT_EQ(scenes.ActiveScene().Name(), "untitled");
}

// A subscriber that adds another while it is being told: the newcomer hears from the next
// change on, and the running one still reads its own captures afterwards.
TEST_F(SceneTest, SceneNotificationsRunInOrderAndAdditionsWaitForTheNextOne) {
    // Declared before the subscriptions, so it is destroyed after them and the callbacks do not
    // outlive the vector they write to.
    std::vector<std::string> heard;
    // Ends before the runtime's shutdown, which unloads again.
    engine::SubscriptionScope subscriptions;
    subscriptions.Add(scenes.SceneLoaded().Add([this, &heard, &subscriptions](engine::Scene& scene,
                                                                              SceneLoadMode mode) {
        // True just on the first call, when this callback is the sole subscriber. Afterwards the
        // count is 2, so the late one is added once.
        if (scenes.SceneLoaded().Count() == 1)
            subscriptions.Add(scenes.SceneLoaded().Add([&heard](engine::Scene& s, SceneLoadMode) {
                heard.push_back("late " + s.Name());
            }));
        heard.push_back("loaded " + scene.Name() +
                        (mode == SceneLoadMode::Single ? " single" : " additive"));
    }));
    subscriptions.Add(
        scenes.SceneUnloaded().Add([this, &heard, &subscriptions](engine::Scene& scene) {
            if (scenes.SceneUnloaded().Count() == 1)
                subscriptions.Add(scenes.SceneUnloaded().Add(
                    [&heard](engine::Scene& s) { heard.push_back("late gone " + s.Name()); }));
            heard.push_back("unloaded " + scene.Name());
        }));
    scenes.Load("init");
    runtime.RunFrames(1);
    scenes.Load("ui", SceneLoadMode::Additive);
    runtime.RunFrames(1);
    scenes.Load("level");
    runtime.RunFrames(1);
    // A single load reports its unloads before its own load. The late unload callback is bound
    // during "unloaded untitled" and so first hears "ui". Loading "level" drops "ui" before
    // "init", the reverse of their load order, and both subscribers hear about one scene before
    // the next is reported.
    EXPECT_EQ(heard, (std::vector<std::string>{"unloaded untitled", "loaded init single",
                                               "loaded ui additive", "late ui", "unloaded ui",
                                               "late gone ui", "unloaded init", "late gone init",
                                               "loaded level single", "late level"}));
}

TEST_F(SceneTest, AnUnloadReportsItsCompletionOnceToEachCallback) {
    scenes.Load("init");
    scenes.Load("level", SceneLoadMode::Additive);
    runtime.RunFrames(1);
    auto operation = scenes.UnloadAsync("level");
    ASSERT_NE(operation, nullptr);
    std::vector<std::string> heard;
    operation->OnCompleted([&heard](engine::PendingOperation& done) {
        heard.push_back(done.IsDone() ? "first done" : "first early");
    });
    engine::Subscription cancelled = operation->OnCompleted(
        [&heard](engine::PendingOperation&) { heard.push_back("cancelled"); });
    cancelled.Cancel();
    // Two frames finish the unload; the third would expose a callback that is run again.
    runtime.RunFrames(3);
    // On a finished operation the callback runs within this call, and the returned subscription
    // tests false because nothing remains to cancel.
    EXPECT_FALSE(operation->OnCompleted([&heard](engine::PendingOperation& done) {
        heard.push_back(done.IsDone() ? "late done" : "late early");
    }));
    EXPECT_EQ(heard, (std::vector<std::string>{"first done", "late done"}));
}

class Marker : public engine::Component {
public:
    int created = 0;
    int value = 0;
    // Starts at -1 so that a hook that didn't run differs from one that saw the default value 0.
    int valueAtCreate = -1;
    void OnCreate() override {
        ++created;
        valueAtCreate = value;
    }
};

TEST_F(SceneTest, TemplatesBuildFreshHierarchies) {
    engine::Template<Marker> gate("gate", [](SceneObject& root) -> Marker& {
        SceneObject::Create("panel", &root.GetTransform());
        auto& m = root.Attach<Marker>();
        // Set after Attach, yet the check below finds 3 in valueAtCreate: OnCreate runs after the
        // builder has set its fields and before BuildFrom returns.
        m.value = 3;
        return m;
    });
    auto& parent = SceneObject::Create("parent");
    Marker& a = engine::BuildFrom(gate, &parent.GetTransform());
    Marker& b = engine::BuildFrom(gate, &parent.GetTransform());
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.Owner().Name(), "gate");
    EXPECT_EQ(a.valueAtCreate, 3);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 2);
    EXPECT_NE(a.GetTransform().Find("panel"), nullptr);
    // Sibling positions count from 0 and new builds are appended, so the second one is at 1.
    EXPECT_EQ(b.GetTransform().OrderAmongSiblings(), 1);
}

TEST_F(SceneTest, AnEmptyTemplateBuildsNothing) {
    auto& parent = SceneObject::Create("parent");
    EXPECT_THROW(engine::BuildFrom(engine::Template<Marker>{}, &parent.GetTransform()),
                 std::invalid_argument);
    // The refusal comes before anything is created, so the parent gains no half-built child.
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
}

}  // namespace

namespace {

// Journals its enable and disable hooks. Write uses the pointer unchecked, so it has to be set
// before either hook runs.
class Settings : public engine::Asset {
public:
    Settings() = default;
    explicit Settings(std::vector<std::string>* j) : journal(j) {}
    std::vector<std::string>* journal = nullptr;
    void OnAssetEnable() override { Write("enable"); }
    void OnAssetDisable() override { Write("disable"); }
    void Write(const char* what) { journal->push_back(Name() + "." + what); }
};

TEST(AssetRegistry, EnablesBeforeTheFirstSceneAndDisablesAtShutdownInReverse) {
    // Lives outside the inner block because the runtime's shutdown, at the end of that block,
    // still writes the disable lines.
    std::vector<std::string> journal;
    {
        engine::Runtime runtime;
        auto& a = runtime.Assets().Create<Settings>("a");
        a.journal = &journal;
        auto& b = runtime.Assets().Create<Settings>("b");
        b.journal = &journal;
        EXPECT_TRUE(journal.empty());  // content sets fields first
        runtime.Assets().EnableAll();
        // No further EnableAll follows, so this asset is enabled without one. Its journal goes in
        // through the constructor, to be there when the hook writes.
        auto& late = runtime.Assets().Create<Settings, std::vector<std::string>*>("late", &journal);
        EXPECT_EQ(late.journal, &journal);
        EXPECT_EQ(runtime.Assets().Find<Settings>("b"), &b);
        EXPECT_EQ(runtime.Assets().Find<Settings>("nope"), nullptr);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"a.enable", "b.enable", "late.enable",
                                                 "late.disable", "b.disable", "a.disable"}));
}

}  // namespace
