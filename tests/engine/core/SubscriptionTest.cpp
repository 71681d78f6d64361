#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/Subscription.h"
#include "engine/core/SubscriptionScope.h"

namespace {

struct Source {
    engine::Signal<Source, int> numbers;
    engine::Signal<Source> pings;
    void Send(int v) const {
        numbers.Invoke(v);
        pings.Invoke();
    }
};

struct Tally {
    std::vector<int> numbers;
    int pings = 0;
    void Number(int v) { numbers.push_back(v); }
    void Ping() { ++pings; }
    engine::Delegate<void(int)> NumberCallback() {
        return engine::Delegate<void(int)>::Of<&Tally::Number>(this);
    }
};

// Unlike removal by equality, which takes the most recent equal binding, a subscription names
// the very binding it came from. The two callbacks here are equal (one key, one lambda type) but
// tell apart which of them ran.
TEST(Subscription, CancelRemovesExactlyItsOwnBinding) {
    Source source;
    std::vector<int> ran;
    const int key = 0;
    auto tagged = [&ran, &key](int tag) {
        return engine::Delegate<void(int)>::Lambda(&key, [&ran, tag](int) { ran.push_back(tag); });
    };
    ASSERT_EQ(tagged(1), tagged(2));
    engine::Subscription first = source.numbers.Add(tagged(1));
    engine::Subscription second = source.numbers.Add(tagged(2));
    EXPECT_TRUE(first);
    EXPECT_TRUE(first.Cancel());
    EXPECT_FALSE(first);
    EXPECT_FALSE(first.Cancel());
    source.Send(0);
    EXPECT_EQ(ran, std::vector<int>{2});

    // A copy names the same binding: once it is gone, the other copy finds nothing.
    engine::Subscription copy = second;
    EXPECT_TRUE(copy.Cancel());
    EXPECT_FALSE(second.Cancel());
    EXPECT_FALSE(engine::Subscription{}.Cancel());
    EXPECT_EQ(source.numbers.Count(), 0);
}

TEST(SubscriptionScope, UndoesEveryBindingTogetherAndOnlyThose) {
    Source source;
    Tally scoped;
    Tally other;
    source.numbers.Add(other.NumberCallback());
    {
        engine::SubscriptionScope scope;
        scope.Add(source.numbers.Add(scoped.NumberCallback()));
        scope.Add(source.pings.Add(engine::Delegate<void()>::Of<&Tally::Ping>(&scoped)));
        scope.Add(engine::Subscription{});  // nothing to keep
        EXPECT_EQ(scope.Count(), 2);
        source.Send(1);
        scope.CancelAll();
        EXPECT_TRUE(scope.Empty());
        source.Send(2);
        scope.Add(source.numbers.Add(scoped.NumberCallback()));
        source.Send(3);
    }
    source.Send(4);
    EXPECT_EQ(scoped.numbers, (std::vector<int>{1, 3}));
    EXPECT_EQ(scoped.pings, 1);
    EXPECT_EQ(other.numbers, (std::vector<int>{1, 2, 3, 4}));
}

TEST(SubscriptionScope, EndingAfterTheSignalIsHarmless) {
    Tally tally;
    engine::SubscriptionScope scope;
    {
        Source source;
        scope.Add(source.numbers.Add(tally.NumberCallback()));
    }
    scope.CancelAll();
    EXPECT_TRUE(scope.Empty());
}

}  // namespace
