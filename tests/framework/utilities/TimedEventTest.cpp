/*
 * Drives TimedEvent timers and ActionExt::DelayedInvoke calls one fixed frame at a time and checks
 * what they report and when their action runs. The fixture owns the runtime and has stepped it
 * once before a test body begins; a test then starts a timer on a host component, or without an
 * owner, and calls Step to move time. Ticks are gathered through TickLog's delegate, actions
 * through captured counters or lists. The first tick comes inside Start and the action in the
 * frame after the first tick above 1, so the step counts follow from the duration and the frame
 * length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "framework/utilities/ActionExt.h"
#include "framework/utilities/TimedEvent.h"
#include "framework/utilities/TimedEventInstance.h"
#include "tools/alloccount/AllocationCounter.h"

using engine::SceneObject;
using tarnwick::Extensions::ActionExt;
using tarnwick::Runtime::Utilities::TimedEvent;
using tarnwick::Runtime::Utilities::TimedEventInstance;

namespace {

// A quarter is exact in binary, so the fractions of a half or whole second can be compared with
// EXPECT_EQ instead of a tolerance.
constexpr float kFrame = 0.25f;

// Adds no behaviour of its own; it gives timers a component to run their routines on.
class Host final : public engine::Component {};

// Collects the fractions a timer reports.
struct TickLog {
    std::vector<float> ticks;
    void Record(float fraction) { ticks.push_back(fraction); }
    engine::Delegate<void(float)> Callback() {
        return engine::Delegate<void(float)>::Of<&TickLog::Record>(this);
    }
};

class TimedEventTest : public testing::Test {
protected:
    TimedEventTest() {
        // The frame in which a timer starts counts, so the clock must already run at kFrame.
        runtime.Step(kFrame);
    }
    Host& MakeHost(const char* name = "host") { return SceneObject::Create(name).Attach<Host>(); }
    engine::Runtime runtime;
};

// One duration with the ticks it must produce. The number of ticks equals firesOnFrame, as Start
// reports one and each frame before the firing one reports another.
struct TickCase {
    const char* name;
    float duration;
    std::vector<float> ticks;  // the first one is reported inside Start
    int firesOnFrame;          // frames after Start
};

class TimedEventTicks : public TimedEventTest, public testing::WithParamInterface<TickCase> {};

// For one second the ticks are 0.25 inside Start, then 0.5, 0.75, 1.0 and 1.25 on frames 1 to 4,
// and the action runs on frame 5. A fraction of exactly 1 does not end the count; the first one
// above it does, and the frame after that fires without a further tick.
TEST_P(TimedEventTicks, TicksRiseUntilPastOneThenTheActionFires) {
    const TickCase& c = GetParam();
    Host& host = MakeHost();
    int fired = 0;
    TimedEvent timer(&host, c.duration, [&] { ++fired; });
    TickLog log;
    timer.onTimerTick.Add(log.Callback());
    std::vector<float> progress;

    timer.Start();
    progress.push_back(timer.Progress());
    EXPECT_TRUE(timer.IsRunning());
    for (int frame = 1; frame < c.firesOnFrame; ++frame) {
        runtime.Step(kFrame);
        progress.push_back(timer.Progress());
        EXPECT_EQ(fired, 0) << "frame " << frame;
    }
    runtime.Step(kFrame);

    EXPECT_EQ(log.ticks, c.ticks);
    // Progress was sampled after Start and after each step before the firing one, so the samples
    // must match the ticks entry by entry.
    EXPECT_EQ(progress, c.ticks);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(timer.Progress(), 1.0f);
    runtime.Step(kFrame);
    EXPECT_EQ(fired, 1);
}

const float kInf = std::numeric_limits<float>::infinity();

// In the Zero case 0.25 / 0 gives infinity inside Start. That is already above 1, so the action
// runs on the very next frame.
INSTANTIATE_TEST_SUITE_P(
    Durations, TimedEventTicks,
    testing::Values(TickCase{"OneSecond", 1.0f, {0.25f, 0.5f, 0.75f, 1.0f, 1.25f}, 5},
                    TickCase{"HalfSecond", 0.5f, {0.5f, 1.0f, 1.5f}, 3},
                    TickCase{"Zero", 0.0f, {kInf}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The second Start must drop both its duration and its action. Had the 5 seconds been taken, the
// fraction would have fallen to about 0.05 instead of staying at 0.5.
TEST_F(TimedEventTest, StartWhileRunningChangesNothing) {
    Host& host = MakeHost();
    std::vector<std::string> fired;
    TimedEvent timer(&host, 1.0f, [&] { fired.push_back("configured"); });
    timer.Start();
    runtime.Step(kFrame);
    timer.Start(5.0f, [&] { fired.push_back("other"); });
    EXPECT_EQ(timer.Progress(), 0.5f);
    for (int i = 0; i < 4; ++i) runtime.Step(kFrame);
    EXPECT_EQ(fired, std::vector<std::string>{"configured"});
}

// A 0.25 second run ticks 1.0 in Start and 2.0 on the first step, then fires on the second. The
// later Start passes a duration only, so the configured action must be back; the configured 100
// seconds could not end within these steps.
TEST_F(TimedEventTest, ArgumentsOfStartReplaceTheConfiguredOnesForOneRun) {
    Host& host = MakeHost();
    std::vector<std::string> fired;
    TimedEvent timer(&host, 100.0f, [&] { fired.push_back("configured"); });
    timer.Start(0.25f, [&] { fired.push_back("given"); });
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    timer.Start(0.25f);
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    EXPECT_EQ(fired, (std::vector<std::string>{"given", "configured"}));
}

TEST_F(TimedEventTest, OwnerlessTimersShareOneHiddenPersistentRunner) {
    runtime.GetScenes().Register("next", [](engine::Scene&) {});
    int fired = 0;
    auto first = TimedEvent::Start(
        1.0f, [&] { ++fired; }, nullptr);
    auto second = TimedEvent::Start(
        1.0f, [&] { ++fired; }, nullptr);

    engine::Scene& persistent = runtime.GetScenes().PersistentScene();
    ASSERT_EQ(persistent.RootCount(), 1);
    SceneObject& runner = persistent.Root(0);
    EXPECT_EQ(runner.Name(), "timed_events");
    EXPECT_TRUE(runner.Hidden());
    EXPECT_EQ(runner.FindComponent<TimedEventInstance>(), &TimedEventInstance::Shared());

    // The scene change falls between start and firing, so both timers finish only if their runner
    // outlives the loaded scene.
    runtime.GetScenes().Load("next");
    for (int i = 0; i < 5; ++i) runtime.Step(kFrame);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(persistent.RootCount(), 1);
}

// The static Start accepts an owner that is already destroyed and uses the shared runner instead.
// A constructed timer in the same position throws, as a later test shows.
TEST_F(TimedEventTest, DestroyedOwnerFallsBackToTheRunner) {
    Host& host = MakeHost();
    engine::Destroy(host.Owner());
    int fired = 0;
    auto timer = TimedEvent::Start(
        0.25f, [&] { ++fired; }, &host);
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(runtime.GetScenes().PersistentScene().Root(0).Name(), "timed_events");
}

// The returned timer is discarded at once, yet the run goes on. This differs from a TimedEvent
// held as a local, whose destruction ends its routine.
TEST_F(TimedEventTest, DroppedTimerStillFires) {
    int fired = 0;
    TimedEvent::Start(
        0.25f, [&] { ++fired; }, nullptr);
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    EXPECT_EQ(fired, 1);
}

// Stop reports a closing tick of 1.0 after the 0.5 from Start. Four further steps are more than
// the three a half-second run needs, so a routine that was still alive would have fired.
TEST_F(TimedEventTest, StopEndsTheRunWithoutTheActionAndAllowsANewStart) {
    Host& host = MakeHost();
    int fired = 0;
    TimedEvent timer(&host, 0.5f, [&] { ++fired; });
    TickLog log;
    timer.onTimerTick.Add(log.Callback());
    timer.Start();
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(timer.Progress(), 1.0f);
    for (int i = 0; i < 4; ++i) runtime.Step(kFrame);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(log.ticks, (std::vector<float>{0.5f, 1.0f}));

    timer.Start();
    for (int i = 0; i < 3; ++i) runtime.Step(kFrame);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimedEventTest, StopOnAnIdleTimerTicksOne) {
    Host& host = MakeHost();
    TimedEvent timer(&host, 1.0f, nullptr);
    TickLog log;
    timer.onTimerTick.Add(log.Callback());
    timer.Stop();
    EXPECT_EQ(log.ticks, std::vector<float>{1.0f});
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(timer.Progress(), 1.0f);
}

// A subscriber that stops the timer on its first tick, before Start has the routine's handle.
struct StopOnTick {
    TimedEvent* timer = nullptr;
    void Tick(float) {
        // Stop itself reports a tick, even on an idle timer, so calling it here without the test
        // would lead straight back into this method.
        if (timer->IsRunning()) timer->Stop();
    }
};

TEST_F(TimedEventTest, StopFromTheFirstTickEndsTheRun) {
    Host& host = MakeHost();
    int fired = 0;
    TimedEvent timer(&host, 0.25f, [&] { ++fired; });
    StopOnTick stopper{&timer};
    timer.onTimerTick.Add(engine::Delegate<void(float)>::Of<&StopOnTick::Tick>(&stopper));
    timer.Start();
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(timer.IsRunning());
}

// Deactivating the owner ends the routine but the timer is not told: it still counts as running at
// 0.5, and a plain Start is ignored for that reason. Only after Stop does a new Start take effect.
TEST_F(TimedEventTest, DeactivatedOwnerLeavesTheTimerStuckUntilStop) {
    Host& host = MakeHost();
    int fired = 0;
    TimedEvent timer(&host, 1.0f, [&] { ++fired; });
    timer.Start();
    runtime.Step(kFrame);
    host.Owner().SetActive(false);
    host.Owner().SetActive(true);
    for (int i = 0; i < 6; ++i) runtime.Step(kFrame);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.Progress(), 0.5f);

    timer.Start();
    EXPECT_EQ(timer.Progress(), 0.5f);
    timer.Stop();
    timer.Start(0.25f);
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    EXPECT_EQ(fired, 1);
}

// Eight frames would be ample for a one-second timer, but at clock rate 0 they add nothing to the
// 0.25 reported by Start.
TEST_F(TimedEventTest, PausedGameTimeHoldsTheCount) {
    Host& host = MakeHost();
    TimedEvent timer(&host, 1.0f, nullptr);
    timer.Start();
    runtime.SetClockRate(0.0f);
    for (int i = 0; i < 8; ++i) runtime.Step(kFrame);
    EXPECT_EQ(timer.Progress(), 0.25f);
    EXPECT_TRUE(timer.IsRunning());
}

// Dividing by -2 makes the first fraction -0.125 and each later one lower, so the threshold of 1
// is never reached.
TEST_F(TimedEventTest, NegativeDurationRunsUntilStopped) {
    Host& host = MakeHost();
    int fired = 0;
    TimedEvent timer(&host, -2.0f, [&] { ++fired; });
    timer.Start();
    for (int i = 0; i < 40; ++i) runtime.Step(kFrame);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_LT(timer.Progress(), 0.0f);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimedEventTest, ConstructedTimerDoesNotFallBackToTheRunner) {
    Host& host = MakeHost();
    TimedEvent timer(&host, 1.0f, nullptr);
    engine::Destroy(host.Owner());
    // The failed Start must also leave the timer idle, or later calls to Start would be ignored as
    // if a run were under way.
    EXPECT_THROW(timer.Start(), engine::MissingReferenceError);
    EXPECT_FALSE(timer.IsRunning());
}

TEST_F(TimedEventTest, DestroyingARunningTimerEndsItsRoutine) {
    Host& host = MakeHost();
    int fired = 0;
    {
        TimedEvent timer(&host, 0.25f, [&] { ++fired; });
        timer.Start();
    }
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(runtime.Routines().LiveCount(), 0);
}

// The third call has no action: its routine must still run out without harm, which the final live
// count of 0 confirms. The second passes 7 through to its action; its check comes after two steps,
// so the test does not fix which of them fires it.
TEST_F(TimedEventTest, DelayedInvokeFiresOnceAfterTheDelay) {
    Host& host = MakeHost();
    std::vector<int> fired;
    ActionExt::DelayedInvoke([&] { fired.push_back(0); }, 0.5f, host);
    ActionExt::DelayedInvoke<int>([&](int v) { fired.push_back(v); }, 7, 0.75f, host);
    ActionExt::DelayedInvoke(nullptr, 0.25f, host);
    runtime.Step(kFrame);
    EXPECT_TRUE(fired.empty());
    runtime.Step(kFrame);
    EXPECT_EQ(fired, std::vector<int>{0});
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    EXPECT_EQ(fired, (std::vector<int>{0, 7}));
    EXPECT_EQ(runtime.Routines().LiveCount(), 0);
}

// The delayed call is a routine of the host it was given, so stopping the host's routines cancels
// it before it fires.
TEST_F(TimedEventTest, DelayedInvokeEndsWithItsOwnersRoutines) {
    Host& host = MakeHost();
    int fired = 0;
    ActionExt::DelayedInvoke([&] { ++fired; }, 0.25f, host);
    host.StopAllRoutines();
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimedEventTest, RunningTimersAllocateNothingPerFrame) {
    Host& host = MakeHost();
    TimedEvent owned(&host, 100.0f, nullptr);
    TickLog log;
    // Room is reserved up front so that growth of the log itself is not counted. The one step
    // before the baseline lets first-frame work finish.
    log.ticks.reserve(64);
    owned.onTimerTick.Add(log.Callback());
    owned.Start();
    auto shared = TimedEvent::Start(100.0f, nullptr, nullptr);
    runtime.Step(kFrame);
    const std::size_t before = alloccount::Allocations();
    for (int i = 0; i < 30; ++i) runtime.Step(kFrame);
    EXPECT_EQ(alloccount::Allocations() - before, 0u);
    // One tick from Start, one from the step before the baseline and 30 from the loop make 32,
    // which proves the timer was really ticking while nothing was allocated.
    EXPECT_EQ(log.ticks.size(), 32u);
}

}  // namespace
