#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

using engine::SceneObject;

namespace {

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
    engine::Runtime runtime;
};

TEST_F(FrameLoopTest, StepsRunInFrameOrder) {
    RecordingSystem system;
    runtime.AddSystem(system);
    auto& stepper = SceneObject::Create("s").AddComponent<Stepper>();
    stepper.StartRoutine(stepper.EveryFrame());
    stepper.StartRoutine(stepper.EveryPhysicsStep());
    runtime.Step(0.02f);
    EXPECT_EQ(lines, (std::vector<std::string>{"input", "physics-step", "simulate", "contacts",
                                               "routine-physics", "frame", "routine", "late",
                                               "tweens", "render", "end"}));
    runtime.RemoveSystem(system);
}

class Starter : public engine::Component {
public:
    explicit Starter(std::string tag) : _tag(std::move(tag)) {}
    std::function<void()> onPhysicsStep;
    void OnStart() override { journal->push_back(_tag + ".start"); }
    void OnPhysicsStep(float) override {
        journal->push_back(_tag + ".physics-step");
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
    auto& a = SceneObject::Create("a").AddComponent<Starter>("a");
    a.onPhysicsStep = [] { SceneObject::Create("b").AddComponent<Starter>("b"); };
    runtime.Step(0.02f);
    EXPECT_EQ(lines, (std::vector<std::string>{"input", "a.start", "a.physics-step", "simulate",
                                               "contacts", "b.start", "a.frame", "b.frame",
                                               "tweens", "render", "end"}));
    runtime.RemoveSystem(system);
}

struct StepCase {
    float frameTime;
    float timeScale;
    int frames;
    int expectedSteps;
};

class PhysicsAccumulator : public FrameLoopTest, public testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsAccumulator, FixedStepsFollowScaledTime) {
    auto& stepper = SceneObject::Create("s").AddComponent<Stepper>();
    runtime.SetTimeScale(GetParam().timeScale);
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
    runtime.SetTimeScale(2.0f);
    runtime.Step(0.1f);
    EXPECT_FLOAT_EQ(runtime.Time().deltaTime, 0.2f);
    EXPECT_FLOAT_EQ(runtime.Time().unscaledDeltaTime, 0.1f);
    EXPECT_NEAR(runtime.Time().time, 0.2, 1e-6);
    runtime.Step(5.0f);  // a long hitch is clamped to the maximum frame time
    EXPECT_FLOAT_EQ(runtime.Time().unscaledDeltaTime, runtime.Time().maximumDeltaTime);
}

class FocusListener : public engine::Component {
public:
    std::vector<std::string> heard;
    void OnApplicationFocus(bool f) override { heard.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { heard.push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
};

TEST_F(FrameLoopTest, ApplicationNotificationsReachActiveComponents) {
    auto& on = SceneObject::Create("on").AddComponent<FocusListener>();
    auto& off = SceneObject::Create("off").AddComponent<FocusListener>();
    off.Owner().SetActive(false);
    runtime.SendApplicationFocus(false);
    runtime.SendApplicationPause(true);
    runtime.SendApplicationQuit();
    EXPECT_EQ(on.heard, (std::vector<std::string>{"blur", "pause", "quit"}));
    EXPECT_TRUE(off.heard.empty());
}

}  // namespace
