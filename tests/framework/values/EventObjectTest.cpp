/*
 * Exercises event assets, value assets and the listener components that bind to them, by raising
 * events and checking what was heard. The fixture owns a runtime; assets are created through it,
 * and listeners are built inside a build scope so that their fields are filled before they
 * activate. Responses append to a journal or a local vector, so an expectation checks the number
 * and order of calls as well as their values. The parameterized suites at the end of each half
 * feed small case tables through one test body, the last one changing who is subscribed while a
 * raise is running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "framework/values/BoolEventListener.h"
#include "framework/values/EventListener.h"
#include "framework/values/EventObject.h"
#include "framework/values/FloatEventListener.h"
#include "framework/values/FloatObject.h"
#include "framework/values/Vector3EventListener.h"

using namespace tarnwick::Runtime;
using Journal = std::vector<std::string>;

namespace {

class FloatEvent : public EventObject<float> {};
class BoolEvent : public EventObject<bool> {};
class VectorEvent : public EventObject<engine::Vector3> {};

// Members are constructed in declaration order, so the runtime exists before the log capture and
// the journal, and before any test body creates an asset or scene object.
class EventObjectTest : public testing::Test {
protected:
    // A listener on a new scene object, its fields set before it activates.
    template <class L>
    L& Listener(const std::string& name, const std::function<void(L&)>& setup) {
        // The scope has to outlive the call to setup. It ends when this function returns, so
        // callers receive a listener that is already configured, and a raise right after the call
        // is expected to reach it.
        engine::BuildScope scope;
        auto& listener = engine::SceneObject::Create(name).Attach<L>();
        setup(listener);
        return listener;
    }
    // A parameterless listener on `events` that journals its name.
    EventListener<>& Journaling(const std::string& name,
                                const std::vector<EventObject<>*>& events) {
        return Listener<EventListener<>>(name, [&](EventListener<>& l) {
            for (auto* event : events) l._events.emplace_back(event);
            // The name is captured by value because the response runs long after this helper has
            // returned. The enclosing setup lambda can capture by reference, since it runs inside
            // the Listener call.
            l._response.Add([this, name] { journal.push_back(name); });
        });
    }
    EventObject<>& Event(const std::string& name) {
        return runtime.Assets().Create<EventObject<>>(name);
    }

    engine::Runtime runtime;
    engine::ScopedLogCapture log;
    Journal journal;
};

TEST_F(EventObjectTest, ARaiseWithNobodyBoundIsLost) {
    auto& start = Event("start");
    start.Invoke();
    // The listener is bound only after the first raise. The empty journal shows that nothing was
    // queued for it, and the single entry after the second raise shows that it was bound once.
    Journaling("late", {&start});
    EXPECT_TRUE(journal.empty());
    start.Invoke();
    EXPECT_EQ(journal, Journal{"late"});
}

// Expected trace: Invoke() sends the stored 1.5, Invoke(3.0f) sends its argument, and the untyped
// raise sends 1.5 again. The argument of the middle call must therefore not be written back into
// _invokeData.
TEST_F(EventObjectTest, ATypedRaiseWithoutAValueSendsTheAuthoredPayload) {
    auto& hit = runtime.Assets().Create<FloatEvent>("hit");
    hit._invokeData = 1.5f;
    std::vector<float> heard;
    hit.BindEvent(
        engine::Delegate<void(float)>::Lambda(&heard, [&](float v) { heard.push_back(v); }));
    hit.Invoke();
    hit.Invoke(3.0f);
    // Code that knows only the base type must still deliver a typed payload, so the call through
    // the base reference has to end in the same raise as hit.Invoke().
    EventObjectBase& untyped = hit;
    untyped.Invoke();
    EXPECT_EQ(heard, (std::vector<float>{1.5f, 3.0f, 1.5f}));
    EXPECT_EQ(hit._invokeData, 1.5f);
}

TEST_F(EventObjectTest, AListenerRespondsOnceToEachRaiseOfAnyOfItsEvents) {
    auto& a = Event("a");
    auto& b = Event("b");
    auto& c = Event("c");
    Journaling("listener", {&a, &b, &c});
    b.Invoke();
    a.Invoke();
    b.Invoke();
    c.Invoke();
    // Four raises over three events give four entries, with b counted twice. The entries are all
    // the same text, so the size alone tells whether a raise was missed or doubled.
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(EventObjectTest, AListenerIsBoundExactlyWhileActive) {
    auto& ping = Event("ping");
    auto& listener = Journaling("listener", {&ping});
    // Deactivating the owner must unbind the listener, so the raise that follows leaves no trace.
    listener.Owner().SetActive(false);
    ping.Invoke();
    EXPECT_TRUE(journal.empty());

    // The listener is activated, disabled and enabled again before the next raise. A binding left
    // over from any of these steps would show up as a second "listener" entry.
    listener.Owner().SetActive(true);
    listener.SetEnabled(false);
    listener.SetEnabled(true);
    ping.Invoke();
    EXPECT_EQ(journal, Journal{"listener"});

    engine::Destroy(listener.Owner());
    // Running a frame lets the runtime process the destruction before the next raise. The journal
    // must then stay at the one entry it already had.
    runtime.RunFrames(1);
    ping.Invoke();
    EXPECT_EQ(journal, Journal{"listener"});
}

struct BoolCase {
    const char* name;
    bool data;
    Journal expected;
};

// Combines the shared fixture with a case parameter, so the test body can use both the helpers and
// GetParam().
class BoolListener : public EventObjectTest, public testing::WithParamInterface<BoolCase> {};

TEST_P(BoolListener, CommonResponseFirstThenTheOneForTheValue) {
    auto& toggled = runtime.Assets().Create<BoolEvent>("toggled");
    Listener<BoolEventListener>("listener", [&](BoolEventListener& l) {
        l._eventObjects.emplace_back(&toggled);
        // Writing the received value into the journal shows that the common response gets the real
        // payload. For true the journal reads "response:true" and then "onTure"; the other branch
        // must add nothing.
        l._response.Add([&](bool v) { journal.push_back(v ? "response:true" : "response:false"); });
        l._onTure.Add([&] { journal.push_back("onTure"); });
        l._onFalse.Add([&] { journal.push_back("onFalse"); });
    });
    toggled.Invoke(GetParam().data);
    EXPECT_EQ(journal, GetParam().expected);
}

// The last argument turns each case's name into the suffix of its test name, so names must be
// unique within the table and limited to characters that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Values, BoolListener,
                         testing::Values(BoolCase{"True", true, {"response:true", "onTure"}},
                                         BoolCase{"False", false, {"response:false", "onFalse"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventObjectTest, AValueAssetListenerHearsChangesOnly) {
    auto& speed = runtime.Assets().Create<FloatObject>("speed");
    // The starting value is written straight to the field before a listener exists. The empty
    // vector after binding shows that a new listener is not told the current value.
    speed._value = 1;
    std::vector<float> heard;
    Listener<FloatEventListener>("listener", [&](FloatEventListener& l) {
        // The binder type selects which list is bound: here _dataObjects, while the tests that
        // fill _eventObjects leave the type at its default.
        l._binderType = EventBinderType::DataObject;
        l._dataObjects.emplace_back(&speed);
        l._response.Add([&](float v) { heard.push_back(v); });
    });
    EXPECT_TRUE(heard.empty());
    speed.SetValue(2);
    // Setting 2 a second time changes nothing and must stay silent, so the calls 2, 2, 3 are heard
    // as 2, 3.
    speed.SetValue(2);
    speed.SetValue(3);
    EXPECT_EQ(heard, (std::vector<float>{2, 3}));
}

TEST_F(EventObjectTest, AVectorListenerHearsItsEvent) {
    auto& moved = runtime.Assets().Create<VectorEvent>("moved");
    std::vector<engine::Vector3> heard;
    Listener<Vector3EventListener>("listener", [&](Vector3EventListener& l) {
        l._eventObjects.emplace_back(&moved);
        l._response.Add([&](engine::Vector3 v) { heard.push_back(v); });
    });
    moved.Invoke({1, 2, 3});
    EXPECT_EQ(heard, (std::vector<engine::Vector3>{{1, 2, 3}}));
}

// Unbinding undoes what activation bound, even when the binder type changed in between; nothing
// stays bound to a listener that is gone.
TEST_F(EventObjectTest, DeactivationUnbindsWhatActivationBound) {
    auto& speed = runtime.Assets().Create<FloatObject>("speed");
    auto& hit = runtime.Assets().Create<FloatEvent>("hit");
    int heard = 0;
    auto& listener = Listener<FloatEventListener>("listener", [&](FloatEventListener& l) {
        l._eventObjects.emplace_back(&hit);
        l._dataObjects.emplace_back(&speed);
        l._response.Add([&](float) { ++heard; });
    });
    // The listener was activated with the default binder type and is switched only now. If
    // unbinding consulted the current type, it would look at speed and leave hit bound, and the
    // raise below would count.
    listener._binderType = EventBinderType::DataObject;
    listener.Owner().SetActive(false);
    engine::Destroy(listener.Owner());
    runtime.RunFrames(1);
    hit.Invoke(1);
    // Both assets are triggered, so a binding that survived in either list would increase the
    // counter.
    speed.SetValue(1);
    EXPECT_EQ(heard, 0);
}

// --- order within one raise

class EventOrder;

struct OrderCase {
    const char* name;
    // Makes listeners on the event; the raise happens twice afterwards.
    std::function<void(EventOrder&, EventObject<>&)> build;
    // Covers both raises, with "|" marking where the first ends. The second half shows which
    // subscriptions the first raise left behind.
    Journal expected;
};

// The using-declaration makes the protected helper public, because the case lambdas live outside
// the class and reach it through an EventOrder reference.
class EventOrder : public EventObjectTest, public testing::WithParamInterface<OrderCase> {
public:
    using EventObjectTest::Journaling;
};

TEST_P(EventOrder, ARaiseWalksTheSubscribersAsTheyWereWhenItBegan) {
    auto& ping = Event("ping");
    GetParam().build(*this, ping);
    ping.Invoke();
    journal.push_back("|");
    ping.Invoke();
    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, EventOrder,
    testing::Values(OrderCase{"ActivationOrder",
                              [](EventOrder& self, EventObject<>& e) {
                                  // "b" is created before "a", so the expected order can come only
                                  // from activation and not from sorting by name.
                                  self.Journaling("b", {&e});
                                  self.Journaling("a", {&e});
                              },
                              {"b", "a", "|", "b", "a"}},
                    OrderCase{"DeactivatedDuringTheRaiseIsStillReached",
                              [](EventOrder& self, EventObject<>& e) {
                                  auto& a = self.Journaling("a", {&e});
                                  auto& b = self.Journaling("b", {&e});
                                  // Runs during a's turn, while b is still waiting in the same
                                  // raise. b is heard once more and is gone from the second raise.
                                  // The captured b is itself a reference, so the lambda keeps
                                  // denoting the listener after the build function returns.
                                  a._response.Add([&b] { b.Owner().SetActive(false); });
                              },
                              {"a", "b", "|", "a"}},
                    OrderCase{"DeactivatingItselfDuringTheRaise",
                              [](EventOrder& self, EventObject<>& e) {
                                  auto& a = self.Journaling("a", {&e});
                                  // Removing the current subscriber must not make the walk skip
                                  // its neighbour: b still follows a in the first raise, and only
                                  // b remains for the second.
                                  a._response.Add([&a] { a.SetEnabled(false); });
                                  self.Journaling("b", {&e});
                              },
                              {"a", "b", "|", "b"}},
                    OrderCase{"ActivatedDuringTheRaiseHearsTheNextOne",
                              [](EventOrder& self, EventObject<>& e) {
                                  auto& c = self.Journaling("c", {&e});
                                  // c is bound on creation and unbound here, so a is the only
                                  // subscriber when the first raise starts. When a's response
                                  // reactivates c, c joins behind a: it is absent from the first
                                  // half and comes after a in the second, although it was created
                                  // earlier.
                                  c.Owner().SetActive(false);
                                  auto& a = self.Journaling("a", {&e});
                                  a._response.Add([&c] { c.Owner().SetActive(true); });
                              },
                              {"a", "|", "a", "c"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
