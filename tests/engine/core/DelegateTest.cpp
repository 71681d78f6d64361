/*
 * Checks when two delegates count as equal, what calling an empty one does, and how a delegate
 * treats a target that has been destroyed. Delegates are made from a member function and its
 * target, a free function, a lambda with a key, or a lambda alone; the calls leave values that the
 * tests compare. Lifetime is followed through the bound target or the key, not through what a
 * lambda captures.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Errors.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace {

using D = engine::Delegate<void(int)>;

// Two methods of the same signature allow a comparison where the target is the same and just the
// function differs.
struct Listener {
    std::vector<int>* journal;
    void Hear(int v) { journal->push_back(v); }
    void HearTwice(int v) { journal->insert(journal->end(), 2, v); }
};

int Negate(int v) {
    return -v;
}

TEST(Delegate, EqualByTargetAndFunctionOrKey) {
    std::vector<int> j;
    Listener a{&j}, b{&j};
    EXPECT_EQ(D::Of<&Listener::Hear>(&a), D::Of<&Listener::Hear>(&a));
    EXPECT_FALSE(D::Of<&Listener::Hear>(&a) == D::Of<&Listener::Hear>(&b));
    EXPECT_FALSE(D::Of<&Listener::Hear>(&a) == D::Of<&Listener::HearTwice>(&a));
    using F = engine::Delegate<int(int)>;
    EXPECT_EQ(F::Of<&Negate>(), F::Of<&Negate>());
    EXPECT_EQ(F::Of<&Negate>()(4), -4);

    int key = 0;
    int other = 0;
    auto lambda = [&j](int v) { j.push_back(v * 10); };
    // Closures cannot be compared in C++, so the address of the key decides: the same key is
    // equal, another key is not, even with the same lambda.
    EXPECT_EQ(D::Lambda(&key, lambda), D::Lambda(&key, lambda));
    EXPECT_FALSE(D::Lambda(&key, lambda) == D::Lambda(&other, lambda));
    D::Lambda(&key, lambda)(5);
    EXPECT_EQ(j, std::vector<int>{50});

    // Without a key, only copies are the same callback.
    const D anonymous = D::Anonymous(lambda);
    const D copy = anonymous;
    EXPECT_EQ(anonymous, copy);
    EXPECT_FALSE(anonymous == D::Anonymous(lambda));
    EXPECT_FALSE(anonymous == D::Lambda(&key, lambda));
}

TEST(Delegate, CallingAnEmptyOneIsAnError) {
    EXPECT_FALSE(D{});
    EXPECT_THROW(D{}(1), engine::EmptyDelegateError);
    EXPECT_THROW((engine::Delegate<int(int)>{}(1)), engine::EmptyDelegateError);
    EXPECT_EQ(D{}, D{});
    Listener* none = nullptr;
    // A null target is refused when the delegate is made, before any call.
    EXPECT_THROW(D::Of<&Listener::Hear>(none), std::invalid_argument);
}

// A component that answers through delegates bound to it.
class Answerer : public engine::Component {
public:
    std::vector<int> heard;
    void Hear(int v) { heard.push_back(v); }
    int Twice(int v) { return v * 2; }
};

class Speaker {
public:
    virtual ~Speaker() = default;
    virtual void Say(int v) = 0;
};

// Speaker is the second base and not itself a Component, so a delegate bound through a Speaker
// pointer still has to find out that the object behind it was destroyed.
class SpeakingAnswerer : public engine::Component, public Speaker {
public:
    std::vector<int> said;
    void Say(int v) override { said.push_back(v); }
};

// Once the bound Object is destroyed (its memory still there until the frame ends), a call that
// returns nothing does nothing and one that must answer says the target is gone.
TEST(Delegate, ADelegateBoundToADestroyedObjectDoesNotReachIt) {
    engine::Runtime runtime;
    auto& object = engine::SceneObject::Create("answerer");
    auto& answerer = object.Attach<Answerer>();
    auto& speaker = object.Attach<SpeakingAnswerer>();
    const D hear = D::Of<&Answerer::Hear>(&answerer);
    const auto twice = engine::Delegate<int(int)>::Of<&Answerer::Twice>(&answerer);
    // The key is a component, so destroying it also silences the lambda.
    const D keyed = D::Lambda(&answerer, [&answerer](int v) { answerer.Hear(-v); });
    Speaker* asInterface = &speaker;
    const D say = D::Of<&Speaker::Say>(asInterface);
    int plain = 0;
    // An int as key has no lifetime to follow, so this delegate keeps working after the Destroy
    // below.
    const D unbound = D::Lambda(&plain, [&plain](int v) { plain = v; });

    hear(1);
    keyed(2);
    say(3);
    EXPECT_EQ(twice(4), 8);
    engine::Destroy(object);
    for (const D* d : {&hear, &keyed, &say, &unbound}) {
        // The 9 may reach plain alone; the other three calls are dropped without an exception.
        EXPECT_EQ(d->TargetAlive(), d == &unbound);
        (*d)(9);
    }
    // A dropped call would have no int to return, so this one throws.
    EXPECT_THROW(twice(4), engine::MissingReferenceError);
    // keyed passed its 2 on as -2, and neither 9 nor -9 arrived after the destruction.
    EXPECT_EQ(answerer.heard, (std::vector<int>{1, -2}));
    EXPECT_EQ(speaker.said, std::vector<int>{3});
    EXPECT_EQ(plain, 9);
}

}  // namespace
