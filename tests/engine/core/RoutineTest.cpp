/*
 * Coroutines are started on a host component, driven by stepping a real runtime, and judged by the
 * frame in which they resume and the status their handle reports. The fixture owns the runtime,
 * the host and a list of marks stamped with the frame number. A test starts routines, runs frames,
 * changes the host or the handle in between, and then reads the marks and statuses. Two tables
 * cover timed waits and the ways a routine can end; the remaining tests cover waiting on routines,
 * conditions and physics steps, and handles that are empty or outlive their runtime.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"

using engine::Routine;
using engine::RoutineStatus;
using engine::SceneObject;

namespace {

// Adds no behaviour of its own; it serves as the component that owns the routines.
class Host : public engine::Component {};

// Each routine appends "label@frame" so a test reads when each step ran.
class RoutineTest : public testing::Test {
public:
    engine::Runtime runtime;
    // Members are initialised in declaration order, so the runtime above must stay ahead of this
    // one: the initialiser already creates an object and attaches to it.
    Host& host = SceneObject::Create("host").Attach<Host>();
    std::vector<std::string> marks;

    void Mark(const std::string& label) {
        // The frame number is 0 until the first frame runs, so "begin@0" means the step ran before
        // any frame.
        marks.push_back(label + "@" + std::to_string(runtime.Time().frameNumber));
    }

    Routine Frames(int count) {
        Mark("begin");
        // Each pass gives up one frame. Started at frame 0, a count of 2 resumes in frames 1 and 2
        // and marks "end@2"; a count of 0 never suspends and finishes inside StartRoutine.
        for (int i = 0; i < count; ++i) co_await engine::NextFrame();
        Mark("end");
    }

    Routine Wait(float seconds) {
        Mark("begin");
        co_await engine::Seconds(seconds);
        Mark("end");
    }
};

TEST_F(RoutineTest, FirstStepRunsInsideStartRoutine) {
    auto handle = host.StartRoutine(Frames(2));
    EXPECT_EQ(marks, (std::vector<std::string>{"begin@0"}));
    EXPECT_TRUE(handle.IsRunning());
    // One frame more than the routine needs, so a further resume after the end would show up as an
    // extra mark.
    runtime.RunFrames(3);
    EXPECT_EQ(marks, (std::vector<std::string>{"begin@0", "end@2"}));
    EXPECT_EQ(handle.Status(), RoutineStatus::Finished);
}

// One timed wait: the clock rate scales frameTime, and the wait counts the scaled time.
struct TimedCase {
    const char* name;
    float clockRate;
    float frameTime;
    float seconds;
    int framesToRun;
    // The frame number includes the one frame run before the wait starts, so a wait of three
    // frames ends at "end@4".
    const char* expectedEnd;  // nullptr: still waiting
};

class TimedWait : public RoutineTest, public testing::WithParamInterface<TimedCase> {};

// The frames needed are seconds / (clockRate * frameTime). DoubleSpeed gains 2 * 0.25 = 0.5 s a
// frame, so 1 s takes two frames after frame 1 and ends at 3. SixtiethFrames takes 60 frames and
// ends at 61. A rate of 0 gains nothing, so 100 frames leave the routine waiting, and a wait of 0
// s still gives up one frame.
TEST_P(TimedWait, ResumesWhenScaledTimeHasPassed) {
    const TimedCase& c = GetParam();
    runtime.SetClockRate(c.clockRate);
    runtime.RunFrames(1);  // the wait starts in a frame, as game code would start it
    marks.clear();
    host.StartRoutine(Wait(c.seconds));
    for (int i = 0; i < c.framesToRun; ++i) runtime.Step(c.frameTime);
    if (c.expectedEnd == nullptr) {
        // The one mark is "begin".
        EXPECT_EQ(marks.size(), 1u);
    } else {
        // An assert rather than an expect, because marks[1] is read next and would be out of range
        // if the wait had not ended.
        ASSERT_EQ(marks.size(), 2u);
        EXPECT_EQ(marks[1], c.expectedEnd);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Core, TimedWait,
    testing::Values(TimedCase{"QuarterFrames", 1.0f, 0.25f, 0.75f, 5, "end@4"},
                    TimedCase{"DoubleSpeed", 2.0f, 0.25f, 1.0f, 5, "end@3"},
                    TimedCase{"FrozenTime", 0.0f, 0.25f, 0.5f, 100, nullptr},
                    TimedCase{"ZeroSecondsWaitsAFrame", 1.0f, 0.25f, 0.0f, 1, "end@2"},
                    TimedCase{"SixtiethFrames", 1.0f, 1.0f / 60.0f, 1.0f, 70, "end@61"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, WaitingForAnotherRoutine) {
    auto child = host.StartRoutine(Frames(2));
    // The lambda captures nothing and takes what it needs as parameters. Parameters are kept in
    // the coroutine frame, while captures would live in the lambda object, a temporary that is
    // gone after this statement although the routine resumes later.
    auto parent = host.StartRoutine([](RoutineTest& t, engine::RoutineHandle h) -> Routine {
        co_await h;
        t.Mark("parent");
    }(*this, child));
    runtime.RunFrames(3);
    // The parent goes on in the same pass in which the child ends.
    EXPECT_EQ(marks, (std::vector<std::string>{"begin@0", "end@2", "parent@2"}));

    marks.clear();
    host.StartRoutine([](RoutineTest& t, engine::RoutineHandle h) -> Routine {
        co_await h;  // already finished: no wait at all
        t.Mark("late");
    }(*this, child));
    // Checked without running another frame: the mark was made inside StartRoutine, while the
    // frame number was still 3.
    EXPECT_EQ(marks, (std::vector<std::string>{"late@3"}));
}

TEST_F(RoutineTest, DeactivatingTheOwnerEndsTheRoutineButDisablingDoesNot) {
    auto handle = host.StartRoutine(Frames(10));
    runtime.RunFrames(1);
    host.SetEnabled(false);
    runtime.RunFrames(1);
    EXPECT_TRUE(handle.IsRunning());

    host.Owner().SetActive(false);
    // The status changes during SetActive itself, with no frame in between.
    EXPECT_EQ(handle.Status(), RoutineStatus::Stopped);
    host.Owner().SetActive(true);
    // The routine had ten waits in all, so twelve more frames would be enough to reach "end" if
    // reactivating the object had resumed it.
    runtime.RunFrames(12);
    EXPECT_EQ(marks, (std::vector<std::string>{"begin@0"}));
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    auto a = host.StartRoutine(Wait(1.0f));
    auto b = host.StartRoutine(Frames(3));
    engine::Destroy(host);
    // Both are already Stopped before the frame that tears the component down.
    EXPECT_EQ(a.Status(), RoutineStatus::Stopped);
    EXPECT_EQ(b.Status(), RoutineStatus::Stopped);
    // At 1/60 s a frame this is about 1.67 s, longer than either the one-second wait or the
    // three-frame wait would have lasted.
    runtime.RunFrames(100);
    EXPECT_EQ(runtime.Routines().LiveCount(), 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    engine::ScopedLogCapture log;
    host.Owner().SetActive(false);
    // Calling Frames(1) only creates the coroutine. Its body does not run until StartRoutine
    // accepts it, which is why a refusal leaves no "begin" mark, and the handle returned is empty.
    auto handle = host.StartRoutine(Frames(1));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(marks.empty());
    EXPECT_TRUE(
        log->Contains(engine::LogLevel::Error,
                      "Routine couldn't be started because the scene object 'host' is inactive"));
}

TEST_F(RoutineTest, StopOneAndStopAll) {
    auto a = host.StartRoutine(Frames(5));
    auto b = host.StartRoutine(Frames(5));
    host.StopRoutine(a);
    runtime.RunFrames(1);
    EXPECT_EQ(a.Status(), RoutineStatus::Stopped);
    // Stopping one routine leaves its sibling on the same component running.
    EXPECT_TRUE(b.IsRunning());
    host.StopAllRoutines();
    EXPECT_EQ(b.Status(), RoutineStatus::Stopped);
}

TEST_F(RoutineTest, RoutineCanStopItself) {
    engine::RoutineHandle self;
    // The handle is passed by reference because it is assigned only after StartRoutine returns,
    // and the first step runs before that. A copy would stay empty, and the wait before the first
    // use of it gives the assignment time to happen.
    self = host.StartRoutine([](RoutineTest& t, engine::RoutineHandle& me) -> Routine {
        co_await engine::NextFrame();
        t.host.StopRoutine(me);
        t.Mark("after-stop");  // the step finishes; the routine never resumes again
        co_await engine::NextFrame();
        t.Mark("never");
    }(*this, self));
    runtime.RunFrames(3);
    EXPECT_EQ(marks, (std::vector<std::string>{"after-stop@1"}));
    EXPECT_EQ(self.Status(), RoutineStatus::Stopped);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    engine::ScopedLogCapture log;
    auto failing = host.StartRoutine([]() -> Routine {
        co_await engine::NextFrame();
        throw std::runtime_error("bad step");
    }());
    // Started after the failing routine and due to end in frame 3, so it has to get through the
    // frame in which the other one throws.
    auto healthy = host.StartRoutine(Frames(3));
    runtime.RunFrames(4);
    EXPECT_EQ(failing.Status(), RoutineStatus::Failed);
    EXPECT_EQ(healthy.Status(), RoutineStatus::Finished);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Exception in routine: bad step"));
}

// One way for a routine to end, or to keep running, within the four frames the test gives it.
struct StatusCase {
    const char* name;
    // Starts the routine; the handle lives in the fixture so that the body can reach it.
    std::function<void(RoutineTest&, engine::RoutineHandle&)> start;
    // Runs after two frames.
    std::function<void(RoutineTest&, engine::RoutineHandle&)> act;
    RoutineStatus expected;
    // The complete list of error texts in order, so an empty list also demands that nothing was
    // logged as an error.
    std::vector<std::string> errors;
};

class RoutineStatusMove : public RoutineTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(RoutineStatusMove, EndsInItsStatus) {
    const StatusCase& c = GetParam();
    engine::ScopedLogCapture log;
    engine::RoutineHandle handle;
    c.start(*this, handle);
    runtime.RunFrames(2);
    // An empty act means the routine is left alone; calling an empty std::function would throw,
    // hence the check.
    if (c.act) c.act(*this, handle);
    // Two more frames give a stopped or ended routine the chance to resume wrongly or change its
    // status before it is read.
    runtime.RunFrames(2);
    EXPECT_EQ(handle.Status(), c.expected);
    EXPECT_EQ(log->Texts(engine::LogLevel::Error), c.errors);
    // The case's routine is the only one started, so the runtime must hold one while it runs and
    // none once it has ended, however it ended.
    EXPECT_EQ(runtime.Routines().LiveCount(), c.expected == RoutineStatus::Running ? 1 : 0);
}

// Throws(0) throws in the first step, inside StartRoutine; Throws(3) throws in frame 3, after the
// point where act would run. The co_await makes this a coroutine even when the loop body is never
// entered, so calling it does not throw by itself.
Routine Throws(int framesFirst) {
    for (int i = 0; i < framesFirst; ++i) co_await engine::NextFrame();
    throw std::runtime_error("bad step");
}

void StartFrames(RoutineTest& t, engine::RoutineHandle& h, int count) {
    // The handle is filled in after the first step has run, so with a count of 0 it refers to a
    // routine that has already finished.
    h = t.host.StartRoutine(t.Frames(count));
}

// Counts are chosen around the four frames: 10 is still waiting when the test ends, 1 has finished
// before act runs, and 0 finishes while starting.
const StatusCase kStatusCases[] = {
    {"StaysRunningWhileItWaits",
     [](RoutineTest& t, auto& h) { StartFrames(t, h, 10); },
     {},
     RoutineStatus::Running,
     {}},
    {"FinishedWhenTheBodyReturns",
     [](RoutineTest& t, auto& h) { StartFrames(t, h, 1); },
     {},
     RoutineStatus::Finished,
     {}},
    {"FinishedInItsFirstStep",
     [](RoutineTest& t, auto& h) { StartFrames(t, h, 0); },
     {},
     RoutineStatus::Finished,
     {}},
    {"StoppedByItsHandle",
     [](RoutineTest& t, auto& h) { StartFrames(t, h, 10); },
     [](RoutineTest&, auto& h) { h.Stop(); },
     RoutineStatus::Stopped,
     {}},
    {"StoppedByACopyOfItsHandle",
     [](RoutineTest& t, auto& h) { StartFrames(t, h, 10); },
     [](RoutineTest&, auto& h) {
         // A copy refers to the same routine, so the original handle reads Stopped too. Stop can
         // be called on a const handle because it changes the routine and not the handle.
         const engine::RoutineHandle copy = h;
         copy.Stop();
     },
     RoutineStatus::Stopped,
     {}},
    {"StoppedWhenItsObjectIsDeactivated",
     [](RoutineTest& t, auto& h) { StartFrames(t, h, 10); },
     [](RoutineTest& t, auto&) { t.host.Owner().SetActive(false); },
     RoutineStatus::Stopped,
     {}},
    {"StoppedWhenItsOwnerIsDestroyed",
     [](RoutineTest& t, auto& h) { StartFrames(t, h, 10); },
     [](RoutineTest& t, auto&) { engine::Destroy(t.host); },
     RoutineStatus::Stopped,
     {}},
    {"StoppedFromInsideItsOwnStep",
     [](RoutineTest& t, engine::RoutineHandle& h) {
         h = t.host.StartRoutine([](engine::RoutineHandle& me) -> Routine {
             co_await engine::NextFrame();
             // The step runs on to the next co_await after the stop, and the routine is not
             // resumed from there.
             me.Stop();
             co_await engine::NextFrame();
         }(h));
     },
     {},
     RoutineStatus::Stopped,
     {}},
    // The stop came first; what the rest of the step threw is still written.
    {"StoppedThenThrowingInTheSameStep",
     [](RoutineTest& t, engine::RoutineHandle& h) {
         h = t.host.StartRoutine([](engine::RoutineHandle& me) -> Routine {
             co_await engine::NextFrame();
             me.Stop();
             // The status was settled by the stop, so this exception is logged but does not turn
             // it into Failed.
             throw std::runtime_error("after the stop");
         }(h));
     },
     {},
     RoutineStatus::Stopped,
     {"Exception in routine: after the stop"}},
    {"FailedInItsFirstStep",
     [](RoutineTest& t, engine::RoutineHandle& h) { h = t.host.StartRoutine(Throws(0)); },
     {},
     RoutineStatus::Failed,
     {"Exception in routine: bad step"}},
    {"FailedInALaterStep",
     [](RoutineTest& t, engine::RoutineHandle& h) { h = t.host.StartRoutine(Throws(3)); },
     {},
     RoutineStatus::Failed,
     {"Exception in routine: bad step"}},
    {"FailedAfterAPhysicsStep",
     [](RoutineTest& t, engine::RoutineHandle& h) {
         h = t.host.StartRoutine([]() -> Routine {
             // Four frames of 1/60 s cover about 0.067 s, more than one physics step of 0.02 s, so
             // the wait is over before the status is read.
             co_await engine::NextPhysicsStep();
             throw std::runtime_error("bad contact");
         }());
     },
     {},
     RoutineStatus::Failed,
     {"Exception in routine: bad contact"}},
    {"FailedByItsCondition",
     [](RoutineTest& t, engine::RoutineHandle& h) {
         h = t.host.StartRoutine([](RoutineTest& test) -> Routine {
             auto broken = [&test] {
                 // The condition is first checked at frame 0, inside StartRoutine, and returns
                 // false there and in frame 1. It throws in frame 2, so the exception comes from a
                 // later check made while the routine is suspended, and it still fails the
                 // routine.
                 if (test.runtime.Time().frameNumber > 1) throw std::runtime_error("bad test");
                 return false;
             };
             co_await engine::Until(broken);
         }(t));
     },
     {},
     RoutineStatus::Failed,
     {"Exception in routine: bad test"}},
    // An ended routine keeps its status.
    {"FinishedIgnoresAStop",
     [](RoutineTest& t, auto& h) { StartFrames(t, h, 1); },
     [](RoutineTest&, auto& h) { h.Stop(); },
     RoutineStatus::Finished,
     {}},
    {"FailedIgnoresAStop",
     [](RoutineTest& t, engine::RoutineHandle& h) { h = t.host.StartRoutine(Throws(0)); },
     [](RoutineTest& t, auto& h) {
         // The routine failed while starting, so both ways of stopping find it already ended, and
         // neither replaces Failed with Stopped.
         h.Stop();
         t.host.StopAllRoutines();
     },
     RoutineStatus::Failed,
     {"Exception in routine: bad step"}},
    {"StoppedIgnoresASecondStop",
     [](RoutineTest& t, auto& h) { StartFrames(t, h, 10); },
     [](RoutineTest& t, auto& h) {
         h.Stop();
         h.Stop();
         // The third stop goes through the owner instead of the handle and must be just as
         // harmless.
         t.host.StopRoutine(h);
     },
     RoutineStatus::Stopped,
     {}},
};

INSTANTIATE_TEST_SUITE_P(Core, RoutineStatusMove, testing::ValuesIn(kStatusCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, WaitersGoOnWhenTheRoutineFails) {
    engine::ScopedLogCapture log;
    auto failing = host.StartRoutine(Throws(1));
    host.StartRoutine([](RoutineTest& t, engine::RoutineHandle h) -> Routine {
        // A failure ends this wait as a normal finish would: the exception is not passed on to the
        // waiter, which goes on in frame 1, the frame of the failure.
        co_await h;
        t.Mark("after");
    }(*this, failing));
    runtime.RunFrames(2);
    EXPECT_EQ(failing.Status(), RoutineStatus::Failed);
    EXPECT_EQ(marks, (std::vector<std::string>{"after@1"}));
}

TEST(RoutineHandle, AnEmptyHandleReadsStoppedAndStopsNothing) {
    // There is no runtime in this test, so an empty handle has to answer without one.
    engine::RoutineHandle empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.Status(), RoutineStatus::Stopped);
    empty.Stop();
    EXPECT_FALSE(empty.IsRunning());
}

// The runtime's end stops every routine; a handle kept beyond it reads Stopped and its Stop does
// nothing.
TEST(RoutineHandle, OutlivesItsRuntime) {
    engine::RoutineHandle handle;
    {
        engine::Runtime runtime;
        auto& host = SceneObject::Create("host").Attach<Host>();
        handle = host.StartRoutine([]() -> Routine {
            // The loop has no end of its own, so the Stopped status below can come only from the
            // runtime going away.
            for (;;) co_await engine::NextFrame();
        }());
        runtime.RunFrames(1);
        EXPECT_TRUE(handle.IsRunning());
    }
    EXPECT_EQ(handle.Status(), RoutineStatus::Stopped);
    handle.Stop();
    EXPECT_EQ(handle.Status(), RoutineStatus::Stopped);
}

TEST_F(RoutineTest, UntilChecksAtOnceThenEveryFrame) {
    bool open = true;
    host.StartRoutine([](RoutineTest& t, bool& flag) -> Routine {
        // The flag is already true, so the routine passes without suspending and marks "first@0"
        // while starting.
        co_await engine::Until([&] { return flag; });
        t.Mark("first");
        flag = false;
        co_await engine::Until([&] { return flag; });
        t.Mark("second");
    }(*this, open));
    EXPECT_EQ(marks, (std::vector<std::string>{"first@0"}));
    runtime.RunFrames(3);
    // Set between frames 3 and 4, so the check in frame 4 is the first to see it and the mark
    // reads "second@4".
    open = true;
    runtime.RunFrames(1);
    EXPECT_EQ(marks, (std::vector<std::string>{"first@0", "second@4"}));
}

TEST_F(RoutineTest, PhysicsWaitResumesAfterEachStep) {
    int steps = 0;
    host.StartRoutine([](int& count) -> Routine {
        for (;;) {
            // The 60 frames outnumber the 50 physics steps, so some frames hold no step. A wait
            // that resumed once a frame would count 60 instead.
            co_await engine::NextPhysicsStep();
            ++count;
        }
    }(steps));
    runtime.RunFrames(60);  // one second of 1/60 frames holds 50 physics steps of 0.02 s
    EXPECT_EQ(steps, 50);
}

}  // namespace

namespace {

// A condition that owns a Ref must survive the wait with its count intact, and a condition that
// stops holding its target ends the wait cleanly.
TEST_F(RoutineTest, UntilWithAnOwningNamedCondition) {
    auto& target = SceneObject::Create("target").Attach<Host>();
    // Taken before the routine exists, so the later reading shows just the references the routine
    // added.
    const long before = target.Life().use_count();
    host.StartRoutine([](RoutineTest& t, engine::Ref<Host> watched) -> Routine {
        // The condition is a local of the coroutine, so it stays in the coroutine frame for the
        // whole wait, along with its own copy of the Ref.
        auto gone = [watched] { return !watched; };
        co_await engine::Until(gone);
        t.Mark("gone");
    }(*this, engine::Ref<Host>(target)));
    runtime.RunFrames(2);
    // A total of exactly two more also shows that Until keeps no further owning copy while it
    // waits.
    EXPECT_EQ(target.Life().use_count(), before + 2);  // the parameter and the lambda's copy
    engine::Destroy(target.Owner());
    // The Ref reads empty from the moment of the destruction, and the check in this third frame
    // notices it, giving "gone@3".
    runtime.RunFrames(1);
    EXPECT_EQ(marks, (std::vector<std::string>{"gone@3"}));
}

}  // namespace
