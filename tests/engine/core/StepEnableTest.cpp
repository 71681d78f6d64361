/*
 * Checks which components take part in the frame and late steps when steps are switched,
 * components disabled or objects destroyed, even in the middle of a step. Stepper journals its
 * callbacks, and a table of cases runs a script on three of them and compares two frames of
 * journal lines. Separate tests compare the queries with the list sizes. The DestroyPass tests
 * cover teardown callbacks that destroy further objects, up to the limit of rounds in one frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"

using engine::SceneObject;
using engine::StepKind;

namespace {

using Journal = std::vector<std::string>;

// Writes lines such as "a.frame" to a journal shared with other steppers, so their relative order
// can be compared. It keeps a pointer, so the journal must outlive the component.
class Stepper : public engine::Component {
public:
    Stepper(Journal& journal, std::string tag) : _journal(&journal), _tag(std::move(tag)) {}

    // Run after the journal line.
    std::function<void(Stepper&)> onFrame;
    std::function<void(Stepper&)> onDeactivate;

    void OnActivate() override { Write("enable"); }
    void OnFrame(float) override {
        Write("frame");
        if (onFrame) onFrame(*this);
    }
    void OnLateFrame(float) override { Write("late"); }
    void OnDeactivate() override {
        Write("disable");
        if (onDeactivate) onDeactivate(*this);
    }
    void OnDestruction() override { Write("destroy"); }

private:
    void Write(const char* what) { _journal->push_back(_tag + "." + what); }
    Journal* _journal;
    std::string _tag;
};

// Switches the frame step alone; the late step keeps running, which is why "late" lines persist in
// the cases below.
void Off(Stepper& s) {
    s.SetStepEnabled(StepKind::Frame, false);
}
void On(Stepper& s) {
    s.SetStepEnabled(StepKind::Frame, true);
}

// Hooks that act once, on the first frame after the script.
std::function<void(Stepper&)> Once(std::function<void(Stepper&)> act) {
    return [act = std::move(act), done = false](Stepper& self) mutable {
        // The flag is set before act runs, so the action isn't repeated even if the hook were
        // entered again from inside it.
        if (!std::exchange(done, true)) act(self);
    };
}

// Member order matters: the steppers' initialisers use the journal and the runtime, and on
// destruction the runtime goes before the journal its components write to.
struct Stepping {
    Journal journal;
    engine::Runtime runtime;
    // Creation order sets the initial stepping order a, b, c that the expected journals start
    // from.
    Stepper& a = Add("a");
    Stepper& b = Add("b");
    Stepper& c = Add("c");

    Stepper& Add(const char* tag) { return SceneObject::Create(tag).Attach<Stepper>(journal, tag); }
};

struct StepCase {
    const char* name;
    // Runs after the components have started, before two journaled frames.
    std::function<void(Stepping&)> script;
    // Covers both frames in one list; in the table a trailing empty comment marks where the first
    // frame ends.
    Journal expected;
};

class StepEnable : public testing::TestWithParam<StepCase> {};

TEST_P(StepEnable, TakesPartFromTheRightStep) {
    Stepping t;
    // Starts the components, so that the script works on ones already stepping.
    t.runtime.RunFrames(1);
    GetParam().script(t);
    // Drops the start-up lines and whatever the script itself caused, such as b's disable and
    // enable lines.
    t.journal.clear();
    t.runtime.RunFrames(2);
    EXPECT_EQ(t.journal, GetParam().expected);
}

const StepCase kStepCases[] = {
    {"LeavesItsOwnStepFromInside",
     [](Stepping& t) { t.a.onFrame = Once(Off); },
     {"a.frame", "b.frame", "c.frame", "a.late", "b.late", "c.late",  //
      "b.frame", "c.frame", "a.late", "b.late", "c.late"}},
    {"LeavingSkipsALaterComponentAtOnce",
     [](Stepping& t) { t.a.onFrame = Once([&t](Stepper&) { Off(t.c); }); },
     {"a.frame", "b.frame", "a.late", "b.late", "c.late",  //
      "a.frame", "b.frame", "a.late", "b.late", "c.late"}},
    {"JoiningDuringTheStepWaitsForTheNextStep",
     [](Stepping& t) {
         // Switched off before the first journaled frame and on again during a's turn. Although c
         // would come later in that same step, it first runs in the second frame.
         Off(t.c);
         t.a.onFrame = Once([&t](Stepper&) { On(t.c); });
     },
     {"a.frame", "b.frame", "a.late", "b.late", "c.late",  //
      "a.frame", "b.frame", "c.frame", "a.late", "b.late", "c.late"}},
    // Out and back in before its turn: this step is missed, the next one taken once.
    {"LeavingAndRejoiningBeforeItsTurn",
     [](Stepping& t) {
         t.a.onFrame = Once([&t](Stepper&) {
             Off(t.c);
             On(t.c);
         });
     },
     {"a.frame", "b.frame", "a.late", "b.late", "c.late",  //
      "a.frame", "b.frame", "c.frame", "a.late", "b.late", "c.late"}},
    {"LeavingAndRejoiningAfterItsTurnGoesToTheEnd",
     [](Stepping& t) {
         // By c's turn a has already run, so rejoining behind c must not give it a second call in
         // this frame. The next frame runs b, c, a, while the late order stays a, b, c because
         // that step was not left.
         t.c.onFrame = Once([&t](Stepper&) {
             Off(t.a);
             On(t.a);
         });
     },
     {"a.frame", "b.frame", "c.frame", "a.late", "b.late", "c.late",  //
      "b.frame", "c.frame", "a.frame", "a.late", "b.late", "c.late"}},
    // The setting outlasts disabling; re-enabling does not bring the step back.
    {"TheSettingOutlastsDisabling",
     [](Stepping& t) {
         Off(t.b);
         // Disabling takes b out of the late step too; enabling puts it back at the end, hence a,
         // c, b in the late lines.
         t.b.SetEnabled(false);
         t.b.SetEnabled(true);
     },
     {"a.frame", "c.frame", "a.late", "c.late", "b.late",  //
      "a.frame", "c.frame", "a.late", "c.late", "b.late"}},
    // Turned back on while disabled: it joins when it is enabled, not before.
    {"TurnedOnWhileDisabledWaitsForEnabling",
     [](Stepping& t) {
         t.b.SetEnabled(false);
         Off(t.b);
         On(t.b);
         // Enabling takes effect inside a's turn, so "b.enable" appears before "c.frame". The late
         // step has not begun yet and includes b in this frame; the frame step has, so b waits for
         // the next one and then runs last.
         t.a.onFrame = Once([&t](Stepper&) { t.b.SetEnabled(true); });
     },
     {"a.frame", "b.enable", "c.frame", "a.late", "c.late", "b.late",  //
      "a.frame", "c.frame", "b.frame", "a.late", "c.late", "b.late"}},
    // Only the frame step was left; the late step goes on.
    {"OffBeforeTheFirstStep",
     [](Stepping& t) {
         // Attaching runs OnActivate within the script, so the "d.enable" line is cleared before
         // the comparison.
         auto& d = t.Add("d");
         Off(d);
     },
     {"a.frame", "b.frame", "c.frame", "a.late", "b.late", "c.late", "d.late",  //
      "a.frame", "b.frame", "c.frame", "a.late", "b.late", "c.late", "d.late"}},
    // Destroyed components never rejoin, whether asked during the step or in their teardown.
    {"DestroyedComponentsStayOut",
     [](Stepping& t) {
         // Asks to rejoin from within the teardown itself, which must have no effect.
         t.b.onDeactivate = [](Stepper& self) { On(self); };
         t.a.onFrame = Once([&t](Stepper&) {
             // Here c is switched after being destroyed and b before, covering both orders.
             // Neither gets another frame or late call, though their teardown lines come after
             // a.late, in the order of the Destroy calls.
             engine::Destroy(t.c);
             Off(t.c);
             On(t.c);
             Off(t.b);
             engine::Destroy(t.b);
         });
     },
     {"a.frame", "a.late", "c.disable", "c.destroy", "b.disable", "b.destroy",  //
      "a.frame", "a.late"}},
};

// The case name becomes part of the test name, so it has to be unique and made of characters
// GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Core, StepEnable, testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StepEnable, TheListsAndTheQueriesAgree) {
    Journal journal;
    engine::Runtime runtime;
    auto& s = SceneObject::Create("s").Attach<Stepper>(journal, "s");
    EXPECT_FALSE(s.IsStepping(StepKind::Frame));  // not started yet
    runtime.RunFrames(1);
    EXPECT_TRUE(s.IsStepping(StepKind::Frame));
    EXPECT_TRUE(s.IsStepping(StepKind::LateFrame));

    s.SetStepEnabled(StepKind::Frame, false);
    EXPECT_FALSE(s.StepEnabled(StepKind::Frame));
    // The query changes at once; the list size is read after a further frame has run.
    EXPECT_FALSE(s.IsStepping(StepKind::Frame));
    runtime.RunFrames(1);
    EXPECT_EQ(runtime.StepListSize(StepKind::Frame), 0u);
    EXPECT_EQ(runtime.StepListSize(StepKind::LateFrame), 1u);

    // A step the type does not take stays empty whatever the setting.
    s.SetStepEnabled(StepKind::Physics, false);
    s.SetStepEnabled(StepKind::Physics, true);
    // StepEnabled reports the stored setting, while IsStepping also needs the type to take the
    // step. Stepper has no physics callback, so the two differ here.
    EXPECT_TRUE(s.StepEnabled(StepKind::Physics));
    EXPECT_FALSE(s.IsStepping(StepKind::Physics));
    EXPECT_EQ(runtime.StepListSize(StepKind::Physics), 0u);

    s.SetStepEnabled(StepKind::Frame, true);
    EXPECT_TRUE(s.IsStepping(StepKind::Frame));
    runtime.RunFrames(1);
    EXPECT_EQ(runtime.StepListSize(StepKind::Frame), 1u);
}

// Leaving and rejoining over and over keeps one entry per component, not a growing list.
TEST(StepEnable, RepeatedLeavingAndJoiningKeepsOneEntry) {
    Journal journal;
    engine::Runtime runtime;
    auto& s = SceneObject::Create("s").Attach<Stepper>(journal, "s");
    runtime.RunFrames(1);
    // Leaves and rejoins ten times during its own turn, so the three frames below make thirty
    // rejoins.
    s.onFrame = [](Stepper& self) {
        for (int i = 0; i < 10; ++i) {
            Off(self);
            On(self);
        }
    };
    runtime.RunFrames(3);
    EXPECT_EQ(runtime.StepListSize(StepKind::Frame), 1u);
    journal.clear();
    runtime.RunFrames(1);
    // One "s.frame" line shows that the rejoins made in earlier frames add no extra calls.
    EXPECT_EQ(journal, (Journal{"s.frame", "s.late"}));
}

// A teardown that destroys something new every time would never end; the pass stops at a fixed
// number of rounds, says so, and goes on in the next frame.
class Chain : public engine::Component {
public:
    // The counter is handed from link to link, so one variable counts the whole chain.
    explicit Chain(int& teardowns) : _teardowns(&teardowns) {}
    void OnDestruction() override {
        ++*_teardowns;
        int* count = _teardowns;
        // Destroys the new component, not its object, so the work left over at the cap is a
        // component.
        engine::Destroy(SceneObject::Create("link").Attach<Chain>(*count));
    }

private:
    int* _teardowns;
};

TEST(DestroyPass, StopsAfterItsRoundCapWithAnErrorLine) {
    int teardowns = 0;  // outlives the runtime, whose shutdown goes on with the chain
    engine::Runtime runtime;
    engine::ScopedLogCapture log;
    engine::Destroy(SceneObject::Create("first").Attach<Chain>(teardowns));
    runtime.RunFrames(1);
    // One teardown per round: the 64th creates and destroys a 65th link, which is the one
    // component named in the error as waiting.
    EXPECT_EQ(teardowns, 64);
    EXPECT_EQ(log->Texts(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "The destruction pass stopped after 64 rounds of teardown callbacks destroying "
                  "further objects; 0 objects and 1 components wait for the next frame's pass"}));
    runtime.RunFrames(1);
    // The waiting link starts the next pass, which again stops after 64 rounds: 64 + 64 = 128.
    EXPECT_EQ(teardowns, 128);
}

TEST(DestroyPass, AShortChainEndsWithinTheFrameWithoutAnError) {
    int teardowns = 0;
    engine::Runtime runtime;
    engine::ScopedLogCapture log;
    struct Link : engine::Component {
        // Number of links still to follow; the one that finds 0 ends the chain.
        int left = 0;
        int* teardowns = nullptr;
        void OnDestruction() override {
            ++*teardowns;
            if (left == 0) return;
            auto& next = SceneObject::Create("link").Attach<Link>();
            // The fields can be filled in after Attach because the teardown that reads them comes
            // after Destroy is called below.
            next.left = left - 1;
            next.teardowns = teardowns;
            engine::Destroy(next.Owner());
        }
    };
    auto& first = SceneObject::Create("first").Attach<Link>();
    // Counting down from 63 to 0 takes 64 teardowns.
    first.left = 63;  // 64 teardowns: exactly the cap
    first.teardowns = &teardowns;
    engine::Destroy(first.Owner());
    runtime.RunFrames(1);
    EXPECT_EQ(teardowns, 64);
    // Reaching the cap is no error in itself; the line is logged when work is left over, and here
    // none is.
    EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());
    // Links destroy their owners, so no root object remains, unlike a chain that destroys just the
    // component.
    EXPECT_EQ(runtime.GetScenes().ActiveScene().RootObjects().size(), 0u);
}

}  // namespace
