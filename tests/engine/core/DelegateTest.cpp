#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/SubscriberList.h"

namespace {

struct Listener {
    Listener(std::vector<std::string>* journal, std::string name,
             engine::SubscriberList<int>* list = nullptr)
        : journal(journal), name(std::move(name)), list(list) {}
    std::vector<std::string>* journal;
    std::string name;
    engine::SubscriberList<int>* list;
    engine::SubscriberList<int>::Callback late;

    void Hear(int v) { journal->push_back(name + ":" + std::to_string(v)); }
    void HearAndLeave(int v) {
        Hear(v);
        list->Remove(engine::Delegate<void(int)>::Of<&Listener::HearAndLeave>(this));
        if (late) list->Add(late);
    }
};

TEST(Delegate, EqualByTargetAndFunctionOrKey) {
    std::vector<std::string> j;
    Listener a{&j, "a"}, b{&j, "b"};
    using D = engine::Delegate<void(int)>;
    EXPECT_EQ(D::Of<&Listener::Hear>(&a), D::Of<&Listener::Hear>(&a));
    EXPECT_FALSE(D::Of<&Listener::Hear>(&a) == D::Of<&Listener::Hear>(&b));
    EXPECT_FALSE(D::Of<&Listener::Hear>(&a) == D::Of<&Listener::HearAndLeave>(&a));
    int key = 0;
    auto lambda = [&j](int v) { j.push_back("l" + std::to_string(v)); };
    EXPECT_EQ(D::Lambda(&key, lambda), D::Lambda(&key, lambda));
    D::Lambda(&key, lambda)(5);
    EXPECT_EQ(j.back(), "l5");
}

TEST(SubscriberList, ChangesDuringAnInvocationCountFromTheNextOne) {
    std::vector<std::string> j;
    engine::SubscriberList<int> list;
    Listener first{&j, "first", &list};
    Listener second{&j, "second", &list};
    Listener newcomer{&j, "new", &list};
    first.late = engine::Delegate<void(int)>::Of<&Listener::Hear>(&newcomer);
    list.Add(engine::Delegate<void(int)>::Of<&Listener::HearAndLeave>(&first));
    list.Add(engine::Delegate<void(int)>::Of<&Listener::Hear>(&second));

    list.Invoke(1);  // first leaves and binds the newcomer: neither changes this invocation
    list.Invoke(2);
    EXPECT_EQ(j, (std::vector<std::string>{"first:1", "second:1", "second:2", "new:2"}));
}

TEST(SubscriberList, RemoveTakesTheMostRecentEqualBinding) {
    std::vector<std::string> j;
    Listener a{&j, "a"}, b{&j, "b"};
    engine::SubscriberList<int> list;
    auto da = engine::Delegate<void(int)>::Of<&Listener::Hear>(&a);
    auto db = engine::Delegate<void(int)>::Of<&Listener::Hear>(&b);
    list.Add(da);
    list.Add(db);
    list.Add(da);
    EXPECT_TRUE(list.Remove(da));
    list.Invoke(0);
    EXPECT_EQ(j, (std::vector<std::string>{"a:0", "b:0"}));
    EXPECT_TRUE(list.Remove(da));
    EXPECT_FALSE(list.Remove(da));
    EXPECT_EQ(list.Count(), 1);
}

TEST(Callbacks, RunInOrderAndAdditionsWaitForTheNextRun) {
    std::vector<int> seen;
    engine::Callbacks<int> callbacks;
    callbacks.Add([&](int v) { seen.push_back(v); });
    callbacks.Add([&](int v) {
        seen.push_back(v * 10);
        if (callbacks.Count() == 2) callbacks.Add([&](int w) { seen.push_back(w * 100); });
    });
    callbacks.Invoke(1);
    callbacks.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2, 20, 200}));
}

// The closure lives inside the list's storage; adding to the list from within must not pull that
// storage out from under the running callback.
TEST(Callbacks, ACallbackThatGrowsItsOwnListReadsItsCapturesSafely) {
    std::vector<int> seen;
    engine::Callbacks<int> callbacks;
    callbacks.Add([&callbacks, &seen](int v) {
        if (callbacks.Count() == 1) callbacks.Add([&seen](int w) { seen.push_back(-w); });
        seen.push_back(v);
    });
    callbacks.Invoke(1);
    callbacks.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, -2}));
}

}  // namespace
