/*
 * Checks how engine::Signal treats its list of callbacks when it is changed, moved or destroyed,
 * including changes made while it is being invoked. Announcer owns the signal and raises it
 * through Announce; listeners append to a journal or vector whose order shows who was called and
 * when. Delegates built from a method and an object can be removed by equality, whereas lambdas
 * leave through the Subscription returned by Add. The tests announce at least twice where a change
 * has to wait for the next invocation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Signal.h"

namespace {

using Journal = std::vector<std::string>;
using Callback = engine::Delegate<void(int)>;

// Owns the signal under test; only it can raise it.
struct Announcer {
    // The first template argument names the class allowed to call Invoke, so the tests go through
    // Announce.
    engine::Signal<Announcer, int> changed;
    void Announce(int v) const { changed.Invoke(v); }
};

// Evaluated outside Announcer, so the inaccessible Invoke makes the concept false instead of
// stopping the build.
template <class S>
concept Raisable = requires(const S& signal) {
    signal.Invoke(0);
};
static_assert(!Raisable<engine::Signal<Announcer, int>>, "only the owner may raise a signal");

// Delegates bind to a listener's address, so it must stay in place while bound. The announcer
// pointer is needed just by HearAndLeave.
struct Listener {
    Journal* journal;
    std::string name;
    Announcer* announcer = nullptr;
    Callback late = {};

    void Hear(int v) { journal->push_back(name + ":" + std::to_string(v)); }
    void HearAndLeave(int v) {
        Hear(v);
        // A delegate rebuilt from the same method and object equals the one that was added, so no
        // handle has to be kept.
        announcer->changed.Remove(Callback::Of<&Listener::HearAndLeave>(this));
        // An empty delegate tests false and is skipped here; Add would throw on it.
        if (late) announcer->changed.Add(late);
    }
};

TEST(Signal, ChangesDuringAnInvocationCountFromTheNextOne) {
    Journal j;
    Announcer announcer;
    Listener first{&j, "first", &announcer};
    Listener second{&j, "second"};
    Listener newcomer{&j, "new"};
    first.late = Callback::Of<&Listener::Hear>(&newcomer);
    announcer.changed.Add(Callback::Of<&Listener::HearAndLeave>(&first));
    announcer.changed.Add(Callback::Of<&Listener::Hear>(&second));

    announcer.Announce(1);  // first leaves and binds the newcomer: neither changes this invocation
    announcer.Announce(2);
    // In the second announcement "new" follows "second", because additions go to the end of the
    // list.
    EXPECT_EQ(j, (Journal{"first:1", "second:1", "second:2", "new:2"}));
}

// A later subscriber removed by an earlier one during an invocation still hears that invocation.
TEST(Signal, ASubscriberRemovedByAnotherIsStillCalledInThatInvocation) {
    Journal j;
    Announcer announcer;
    Listener second{&j, "second"};
    const Callback secondCallback = Callback::Of<&Listener::Hear>(&second);
    // Bound first, so that the removal happens before the other subscriber's turn. In the second
    // announcement there is nothing left to remove.
    announcer.changed.Add([&](int) { announcer.changed.Remove(secondCallback); });
    announcer.changed.Add(secondCallback);
    announcer.Announce(1);
    announcer.Announce(2);
    EXPECT_EQ(j, Journal{"second:1"});
}

TEST(Signal, RemoveTakesTheMostRecentEqualBinding) {
    Journal j;
    Listener a{&j, "a"}, b{&j, "b"};
    Announcer announcer;
    const auto da = Callback::Of<&Listener::Hear>(&a);
    const auto db = Callback::Of<&Listener::Hear>(&b);
    announcer.changed.Add(da);
    announcer.changed.Add(db);
    announcer.changed.Add(da);
    // The list is a, b, a. Dropping the last entry leaves a, b; dropping the first would have
    // journaled "b:0" before "a:0".
    EXPECT_TRUE(announcer.changed.Remove(da));
    announcer.Announce(0);
    EXPECT_EQ(j, (Journal{"a:0", "b:0"}));
    EXPECT_TRUE(announcer.changed.Contains(da));
    EXPECT_TRUE(announcer.changed.Remove(da));
    // Both bindings of a are gone by now, so Remove reports false and leaves b alone.
    EXPECT_FALSE(announcer.changed.Remove(da));
    EXPECT_FALSE(announcer.changed.Contains(da));
    EXPECT_EQ(announcer.changed.Count(), 1);
}

// The closure of the running callback lives in the list; growing the list from inside the
// callback must not pull it away while the callback still reads its captures.
TEST(Signal, ACallbackThatGrowsItsOwnListReadsItsCapturesSafely) {
    std::vector<int> seen;
    Announcer announcer;
    announcer.changed.Add([&announcer, &seen](int v) {
        // Adds once: at the second announcement the count is already 2. The newcomer misses value
        // 1 and records -2 after this callback's 2.
        if (announcer.changed.Count() == 1)
            announcer.changed.Add([&seen](int w) { seen.push_back(-w); });
        seen.push_back(v);
    });
    announcer.Announce(1);
    announcer.Announce(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, -2}));
}

TEST(Signal, APlainLambdaLeavesOnlyThroughItsSubscription) {
    std::vector<int> seen;
    Announcer announcer;
    auto record = [&seen](int v) { seen.push_back(v); };
    engine::Subscription first = announcer.changed.Add(record);
    announcer.changed.Add(record);
    // An anonymous delegate does not match the bound ones, even when made from the same lambda.
    EXPECT_FALSE(announcer.changed.Remove(Callback::Anonymous(record)));
    announcer.Announce(1);
    // Cancels one of two identical bindings, so the value 2 is recorded once where 1 was recorded
    // twice.
    EXPECT_TRUE(first.Cancel());
    announcer.Announce(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2}));
}

TEST(Signal, AnEmptyCallbackIsRefusedWhenBound) {
    Announcer announcer;
    // The error comes from Add, not from a later Announce, and the list stays unchanged.
    EXPECT_THROW(announcer.changed.Add(Callback{}), engine::EmptyDelegateError);
    EXPECT_EQ(announcer.changed.Count(), 0);
    EXPECT_TRUE(announcer.changed.Empty());
    announcer.Announce(1);  // nothing bound: nothing happens
}

class Hearer : public engine::Component {
public:
    std::vector<int> heard;
    void Hear(int v) { heard.push_back(v); }
};

// A destroyed component's memory stays until the frame ends; its binding is skipped at once.
TEST(Signal, ADestroyedObjectIsSkippedAndTheOthersStillHear) {
    engine::Runtime runtime;
    Announcer announcer;
    auto& gone = engine::SceneObject::Create("gone").Attach<Hearer>();
    auto& kept = engine::SceneObject::Create("kept").Attach<Hearer>();
    announcer.changed.Add(Callback::Of<&Hearer::Hear>(&gone));
    announcer.changed.Add(Callback::Of<&Hearer::Hear>(&kept));
    announcer.Announce(1);
    // No frame may run between this call and the reads of gone.heard below, which rely on the
    // memory still being there.
    engine::Destroy(gone);
    announcer.Announce(2);
    EXPECT_EQ(gone.heard, std::vector<int>{1});
    EXPECT_EQ(kept.heard, (std::vector<int>{1, 2}));
}

TEST(Signal, ASinkAndASubscriptionOutliveTheirSignalHarmlessly) {
    // Held by pointer so that the test can end the signal's life at a chosen point.
    auto announcer = std::make_unique<Announcer>();
    engine::Sink<int> sink = announcer->changed.Subscribers();
    int heard = 0;
    engine::Subscription subscription = sink.Add([&heard](int v) { heard += v; });
    announcer->Announce(3);
    EXPECT_EQ(sink.Count(), 1);

    auto moved = std::make_unique<Announcer>();
    // The earlier sink and subscription stay tied to the moved list: the callback hears 3 through
    // the old owner and 4 through the new one, 7 in total.
    moved->changed = std::move(announcer->changed);  // bindings go with the list
    announcer.reset();
    moved->Announce(4);
    EXPECT_EQ(heard, 7);
    moved.reset();
    // Adding through the sink still works with both announcers gone.
    sink.Add([](int) {});
    EXPECT_TRUE(subscription.Cancel());  // the sink still holds the list
    // The binding was removed by the first Cancel, so a second one has nothing to do and says so.
    EXPECT_FALSE(subscription.Cancel());
}

}  // namespace
