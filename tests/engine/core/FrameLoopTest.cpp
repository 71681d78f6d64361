/*
 * Steps a Runtime and checks the order and number of the calls it makes on components, routines
 * and systems. Stepper, Starter and the two system classes append lines to a shared journal, which
 * the tests compare with an expected list or count. The fixture owns the journal's lines and the
 * runtime, while systems live in the test body and are removed from the runtime before they go out
 * of scope. Further tests cover the fixed physics step, time scaling and application
 * notifications.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

using engine::SceneObject;

namespace {

// Points at the fixture's lines between SetUp and TearDown and is null otherwise. The runtime is
// destroyed after TearDown, so nothing here may write to the journal from a destructor.
std::vector<std::string>* journal = nullptr;

class Stepper : public engine::Component {
public:
    int physicsSteps = 0;
    void OnPhysicsStep(float) override {
        ++physicsSteps;
        journal->push_back("physics-step");
    }
    void OnFrame(float) override { journal->push_back("frame"); }
    void OnLateFrame(float) override { journal->push_back("late"); }

    engine::Routine EveryFrame() {
        for (;;) {
            // The wait comes before the journal line, so starting the routine records nothing and
            // each resumption records one line.
            co_await engine::NextFrame();
            journal->push_back("routine");
        }
    }
    engine::Routine EveryPhysicsStep() {
        for (;;) {
            co_await engine::NextPhysicsStep();
            journal->push_back("routine-physics");
        }
    }
};

class RecordingSystem : public engine::FrameSystem {
public:
    void SampleInput(const engine::TimeState&) override { journal->push_back("input"); }
    void SimulatePhysics(float) override { journal->push_back("simulate"); }
    void DispatchContacts() override { journal->push_back("contacts"); }
    void UpdateTweens(float) override { journal->push_back("tweens"); }
    void Render() override { journal->push_back("render"); }
    void EndFrame(const engine::TimeState&) override { journal->push_back("end"); }
};

class FrameLoopTest : public testing::Test {
protected:
    void SetUp() override { journal = &lines; }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> lines;
    // Declared after lines, so it is destroyed first.
    engine::Runtime runtime;
};

TEST_F(FrameLoopTest, StepsRunInFrameOrder) {
    RecordingSystem system;
    runtime.AddSystem(system);
    auto& stepper = SceneObject::Create("s").Attach<Stepper>();
    stepper.StartRoutine(stepper.EveryFrame());
    stepper.StartRoutine(stepper.EveryPhysicsStep());
    // 0.02 s is the length of one physics step, so each phase shows up exactly once.
    runtime.Step(0.02f);
    // A routine waiting for a physics step resumes after the contacts are dispatched; one waiting
    // for the next frame resumes between OnFrame and OnLateFrame.
    EXPECT_EQ(lines, (std::vector<std::string>{"input", "physics-step", "simulate", "contacts",
                                               "routine-physics", "frame", "routine", "late",
                                               "tweens", "render", "end"}));
    runtime.RemoveSystem(system);
}

class Starter : public engine::Component {
public:
    explicit Starter(std::string tag) : _tag(std::move(tag)) {}
    // An optional action to run inside the next physics step.
    std::function<void()> onPhysicsStep;
    void OnStart() override { journal->push_back(_tag + ".start"); }
    void OnPhysicsStep(float) override {
        journal->push_back(_tag + ".physics-step");
        // exchange empties the member before the call, so the action runs once and later steps
        // find nothing to do.
        if (onPhysicsStep) std::exchange(onPhysicsStep, nullptr)();
    }
    void OnFrame(float) override { journal->push_back(_tag + ".frame"); }

private:
    std::string _tag;
};

// One start pass before the physics steps (for components enabled since the last frame's), one
// after them (for components that the steps enabled), both before the frame step.
TEST_F(FrameLoopTest, StartPassesRunBeforeAndAfterThePhysicsSteps) {
    RecordingSystem system;
    runtime.AddSystem(system);
    auto& a = SceneObject::Create("a").Attach<Starter>("a");
    // b comes into being during a's physics step: too late for a physics step of its own, but
    // early enough to start and get its OnFrame in the same frame.
    a.onPhysicsStep = [] { SceneObject::Create("b").Attach<Starter>("b"); };
    runtime.Step(0.02f);
    EXPECT_EQ(lines, (std::vector<std::string>{"input", "a.start", "a.physics-step", "simulate",
                                               "contacts", "b.start", "a.frame", "b.frame",
                                               "tweens", "render", "end"}));
    runtime.RemoveSystem(system);
}

// A system that, at one point of the frame, adds other systems (enough to move the list's storage)
// or removes one, as the first tween of a run does when a contact starts it.
class ChangingSystem : public engine::FrameSystem {
public:
    ChangingSystem(engine::Runtime& runtime, std::string tag)
        : _runtime(runtime), _tag(std::move(tag)) {}
    // Held by pointer, so growth of this vector does not move the systems, which are registered
    // with the runtime by reference.
    std::vector<std::unique_ptr<ChangingSystem>> added;
    engine::FrameSystem* removes = nullptr;
    void DispatchContacts() override {
        journal->push_back(_tag + ".contacts");
        // The added systems run this same method; without this check each of them would add forty
        // more.
        if (_tag != "first") return;
        // Adds once: in a later frame the list is no longer empty.
        if (added.empty())
            for (int i = 0; i < 40; ++i) {
                added.push_back(std::make_unique<ChangingSystem>(_runtime, "added"));
                _runtime.AddSystem(*added.back());
            }
        if (removes != nullptr) {
            _runtime.RemoveSystem(*removes);
            removes = nullptr;
        }
    }
    void EndFrame(const engine::TimeState&) override { journal->push_back(_tag + ".end"); }

private:
    engine::Runtime& _runtime;
    std::string _tag;
};

TEST_F(FrameLoopTest, SystemsAddedOrRemovedDuringAPassLeaveTheOthersTheirCalls) {
    ChangingSystem before(runtime, "before"), first(runtime, "first"), doomed(runtime, "doomed"),
        after(runtime, "after");
    for (auto* s : {&before, &first, &doomed, &after}) runtime.AddSystem(*s);
    // before stands ahead of first, so its removal shifts the later entries down while the pass is
    // under way. A walk by a plain index would then step over doomed.
    first.removes = &before;
    runtime.Step(0.02f);
    auto count = [&](const std::string& line) {
        return std::count(lines.begin(), lines.end(), line);
    };
    // "before" went ahead of the walk: the walk still reaches "doomed" and "after".
    EXPECT_EQ(count("before.contacts"), 1);
    EXPECT_EQ(count("doomed.contacts"), 1);
    EXPECT_EQ(count("after.contacts"), 1);
    // The new systems take part from the pass they were added in.
    EXPECT_EQ(count("added.contacts"), 40);
    // Added during the contacts pass, the forty systems also get the later passes of that frame.
    EXPECT_EQ(count("added.end"), 40);
    // It had its contacts call before first removed it, and was gone when the end pass came.
    EXPECT_EQ(count("before.end"), 0);
    EXPECT_EQ(count("first.end"), 1);
    lines.clear();
    // Removed in a pass, a system is not called again in it.
    first.removes = &doomed;
    runtime.Step(0.02f);
    EXPECT_EQ(count("doomed.contacts"), 0);
    EXPECT_EQ(count("after.contacts"), 1);
    // Still one call for each of the forty: none were added this time, and removing doomed cost
    // nobody a turn.
    EXPECT_EQ(count("added.contacts"), 40);
    // before and doomed are already out. The rest must leave too, because these locals are
    // destroyed before the fixture's runtime.
    for (auto* s : {&first, &after}) runtime.RemoveSystem(*s);
    for (auto& s : first.added) runtime.RemoveSystem(*s);
}

// One row of the accumulator test: a number of equal frames at a clock rate, and the total of
// physics steps they must yield.
struct StepCase {
    float frameTime;
    float clockRate;
    int frames;
    int expectedSteps;
};

class PhysicsAccumulator : public FrameLoopTest, public testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsAccumulator, FixedStepsFollowScaledTime) {
    auto& stepper = SceneObject::Create("s").Attach<Stepper>();
    runtime.SetClockRate(GetParam().clockRate);
    for (int i = 0; i < GetParam().frames; ++i) runtime.Step(GetParam().frameTime);
    EXPECT_EQ(stepper.physicsSteps, GetParam().expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(Core, PhysicsAccumulator,
                         testing::Values(StepCase{1.0f / 60.0f, 1.0f, 60, 50},
                                         StepCase{0.25f, 1.0f, 4, 50},
                                         StepCase{1.0f / 60.0f, 0.5f, 60, 25},
                                         StepCase{1.0f / 60.0f, 0.0f, 60, 0},
                                         StepCase{0.01f, 1.0f, 3, 1}));

TEST_F(FrameLoopTest, TimeScaleScalesDeltaButNotUnscaledDelta) {
    runtime.SetClockRate(2.0f);
    runtime.Step(0.1f);
    EXPECT_FLOAT_EQ(runtime.Time().stepSeconds, 0.2f);
    EXPECT_FLOAT_EQ(runtime.Time().realStepSeconds, 0.1f);
    // The running clock counts scaled time: one step of 0.1 s at rate 2 puts it at 0.2.
    EXPECT_NEAR(runtime.Time().time, 0.2, 1e-6);
    runtime.Step(5.0f);  // a long hitch is clamped to the maximum frame time
    EXPECT_FLOAT_EQ(runtime.Time().realStepSeconds, runtime.Time().longestStepSeconds);
}

// Turns each notification into a word, so that one list shows both the order and the value that
// was passed.
class FocusListener : public engine::Component {
public:
    std::vector<std::string> heard;
    void OnFocusChange(bool f) override { heard.push_back(f ? "focus" : "blur"); }
    void OnPauseChange(bool p) override { heard.push_back(p ? "pause" : "resume"); }
    void OnQuit() override { heard.push_back("quit"); }
};

TEST_F(FrameLoopTest, ApplicationNotificationsReachActiveComponents) {
    auto& on = SceneObject::Create("on").Attach<FocusListener>();
    auto& off = SceneObject::Create("off").Attach<FocusListener>();
    // Switched off before the first notification, so its list has to stay empty.
    off.Owner().SetActive(false);
    runtime.SendApplicationFocus(false);
    runtime.SendApplicationPause(true);
    runtime.SendApplicationQuit();
    EXPECT_EQ(on.heard, (std::vector<std::string>{"blur", "pause", "quit"}));
    EXPECT_TRUE(off.heard.empty());
}

}  // namespace
