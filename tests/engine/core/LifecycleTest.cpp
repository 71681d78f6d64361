/*
 * Scripted scenes run on a real runtime while Probe components write their callbacks to one
 * journal, which is then compared entry by entry with a full expected list, so an extra, missing
 * or misplaced callback fails the case. The parameterised test shuts the runtime down before
 * comparing, which makes teardown part of the expected order. The plain tests after it use small
 * components with counters or fields to check delayed creation, exceptions thrown from a frame,
 * and which components the runtime walks.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "tests/engine/core/Probe.h"

using engine::SceneObject;
using enginetest::Journal;
using enginetest::Probe;

namespace {

struct LifecycleCase {
    const char* name;
    // Builds the situation and steps frames; everything it does is journaled.
    std::function<void(engine::Runtime&, Journal&)> script;
    // Holds the entries the script adds, then the shutdown marker and whatever teardown remains.
    Journal expected;
};

class LifecycleOrder : public testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, CallbacksRunInOrder) {
    Journal journal;  // outlives the runtime, whose shutdown still journals teardown
    engine::Runtime runtime;
    GetParam().script(runtime, journal);
    journal.push_back("--shutdown");
    // Shutdown is called here rather than left to the destructor, because the destructor would run
    // after the comparison.
    runtime.Shutdown();
    EXPECT_EQ(journal, GetParam().expected);
}

const LifecycleCase kCases[] = {
    {"AddedToActiveObject",
     [](engine::Runtime& rt, Journal& j) {
         // Create and enable run inside Attach, ahead of the marker, while start waits for the
         // first frame. The second frame adds just frame and late, so start runs once.
         SceneObject::Create("a").Attach<Probe>(j, "a");
         j.push_back("--step");
         rt.RunFrames(2);
     },
     {"a.create", "a.enable", "--step", "a.start", "a.frame", "a.late", "a.frame", "a.late",
      "--shutdown", "a.disable", "a.destroy"}},
    {"ObjectMadeActiveLater",
     [](engine::Runtime& rt, Journal& j) {
         auto& o = SceneObject::Create("a");
         o.SetActive(false);
         o.Attach<Probe>(j, "a");
         // Neither Attach on an inactive object nor this frame journals anything, which is why the
         // marker is the first expected entry.
         rt.RunFrames(1);
         j.push_back("--activate");
         o.SetActive(true);
         rt.RunFrames(1);
     },
     {"--activate", "a.create", "a.enable", "a.start", "a.frame", "a.late", "--shutdown",
      "a.disable", "a.destroy"}},
    {"ChildOfInactiveParent",
     [](engine::Runtime& rt, Journal& j) {
         auto& parent = SceneObject::Create("p");
         parent.SetActive(false);
         auto& child = SceneObject::Create("c", &parent.GetTransform());
         // The child's probe is attached before the parent's, yet p.create comes first: activation
         // walks from parent to child, not in order of attachment.
         child.Attach<Probe>(j, "c");
         parent.Attach<Probe>(j, "p");
         parent.SetActive(true);
         rt.RunFrames(1);
         // Deactivation already journals both disables, so shutdown adds just the two destroys.
         parent.SetActive(false);
     },
     {"p.create", "p.enable", "c.create", "c.enable", "p.start", "c.start", "p.frame", "c.frame",
      "p.late", "c.late", "p.disable", "c.disable", "--shutdown", "p.destroy", "c.destroy"}},
    {"DisabledComponentIsCreatedButNotStarted",
     [](engine::Runtime& rt, Journal& j) {
         auto& o = SceneObject::Create("a");
         auto& p = [&]() -> Probe& {
             // The scope holds creation back until the lambda returns, so the component is already
             // disabled when it is created: a.create appears without a.enable.
             engine::BuildScope scope;
             auto& probe = o.Attach<Probe>(j, "a");
             probe.SetEnabled(false);
             return probe;
         }();
         rt.RunFrames(1);
         j.push_back("--enable");
         // Enabling journals a.enable at once, and a.start follows in the next frame.
         p.SetEnabled(true);
         rt.RunFrames(1);
     },
     {"a.create", "--enable", "a.enable", "a.start", "a.frame", "a.late", "--shutdown", "a.disable",
      "a.destroy"}},
    {"DestroyedMidFrameBeforeItsTurn",
     [](engine::Runtime& rt, Journal& j) {
         auto& killer = SceneObject::Create("k").Attach<Probe>(j, "k");
         auto& victim = SceneObject::Create("v").Attach<Probe>(j, "v");
         rt.RunFrames(1);
         j.clear();
         killer.onFrame = [&](Probe&) { engine::Destroy(victim.Owner()); };
         rt.RunFrames(1);
     },
     // The victim is absent from the moment it is destroyed: no frame, no late frame; its
     // teardown runs at the end of the frame.
     {"k.frame", "k.late", "v.disable", "v.destroy", "--shutdown", "k.disable", "k.destroy"}},
    {"AddedDuringFrameStartsNextFrame",
     [](engine::Runtime& rt, Journal& j) {
         auto& host = SceneObject::Create("h").Attach<Probe>(j, "h");
         host.onFrame = [&](Probe& self) {
             self.onFrame = nullptr;
             SceneObject::Create("n").Attach<Probe>(j, "n");
         };
         // The new object gets create and enable in the middle of the first frame, before h.late,
         // but its start and first frame come in the second.
         rt.RunFrames(2);
     },
     {"h.create", "h.enable", "h.start", "h.frame", "n.create", "n.enable", "h.late", "n.start",
      "h.frame", "n.frame", "h.late", "n.late", "--shutdown", "h.disable", "h.destroy", "n.disable",
      "n.destroy"}},
    {"DestroyedComponentOnlyLeavesItsObject",
     [](engine::Runtime& rt, Journal& j) {
         auto& o = SceneObject::Create("o");
         auto& a = o.Attach<Probe>(j, "a");
         o.Attach<Probe>(j, "b");
         rt.RunFrames(1);
         j.clear();
         // From here a gets no frame or late call, but its disable and destroy wait until b.late
         // has run.
         engine::Destroy(a);
         rt.RunFrames(1);
         j.push_back(std::to_string(o.ComponentCount()));
     },
     {"b.frame", "b.late", "a.disable", "a.destroy", "1", "--shutdown", "b.disable", "b.destroy"}},
};

INSTANTIATE_TEST_SUITE_P(Core, LifecycleOrder, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Authored : public engine::Component {
public:
    int value = 0;
    // Stays -1 until OnCreate runs, which tells "not created yet" apart from "created with value
    // 0".
    int seenAtCreate = -1;
    void OnCreate() override { seenAtCreate = value; }
};

TEST(BuildScope, FieldsAreSetBeforeCreation) {
    engine::Runtime runtime;
    Authored* component = nullptr;
    {
        engine::BuildScope scope;
        component = &SceneObject::Create("a").Attach<Authored>();
        component->value = 7;
    }
    EXPECT_EQ(component->seenAtCreate, 7);

    // With no scope open, Attach runs OnCreate before it returns, so the assignment below comes
    // too late to be seen.
    auto& eager = SceneObject::Create("b").Attach<Authored>();
    eager.value = 7;
    EXPECT_EQ(eager.seenAtCreate, 0);
}

class Thrower : public engine::Component {
public:
    int frames = 0;
    void OnFrame(float) override {
        // Counted before the throw, so the total shows how often the callback was entered.
        ++frames;
        throw std::runtime_error("boom");
    }
};

class Counter : public engine::Component {
public:
    int frames = 0;
    void OnFrame(float) override { ++frames; }
};

TEST(Lifecycle, ExceptionIsLoggedAndTheLoopGoesOn) {
    engine::Runtime runtime;
    engine::ScopedLogCapture log;
    // One error is expected for each of the three frames: a component that throws is called again
    // in the next frame, and the other component still gets its own three calls.
    auto& thrower = SceneObject::Create("t").Attach<Thrower>();
    auto& counter = SceneObject::Create("c").Attach<Counter>();
    runtime.RunFrames(3);
    EXPECT_EQ(thrower.frames, 3);
    EXPECT_EQ(counter.frames, 3);
    EXPECT_EQ(log->Texts(engine::LogLevel::Error).size(), 3u);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Exception in OnFrame: boom"));
}

TEST(Lifecycle, OnlyComponentsThatStepAreWalked) {
    engine::Runtime runtime;
    SceneObject::Create("plain").Attach<Authored>();
    SceneObject::Create("stepping").Attach<Counter>();
    runtime.RunFrames(1);
    // Authored overrides no step callback and Counter overrides just OnFrame, so two attached
    // components give one Frame entry and none in the other lists.
    EXPECT_EQ(runtime.StepListSize(engine::StepKind::Frame), 1u);
    EXPECT_EQ(runtime.StepListSize(engine::StepKind::LateFrame), 0u);
    EXPECT_EQ(runtime.StepListSize(engine::StepKind::Physics), 0u);
}

}  // namespace
