/*
 * Checks the value assets: single values with change notification, bounded floats, curves and
 * sprites, lists, and collections that scene objects enter and leave while active. Tests make
 * assets through the runtime's asset store, set fields such as _value directly to prepare a state
 * without notifying, then write through TrySetValue, SetValue or the list operations. Subscribers
 * append to a shared journal or raise a counter, so both the number and the order of calls can be
 * compared. A captured log shows which writes were refused with an error. Tables of cases cover
 * the write, order, clamp and list rules.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/BuildScope.h"
#include "engine/core/Delegate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Curve.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/services/Log.h"
#include "framework/values/CollectionObject.h"
#include "framework/values/CurveObject.h"
#include "framework/values/FloatObject.h"
#include "framework/values/RuntimeCollection.h"
#include "framework/values/RuntimeCollectionEntry.h"
#include "framework/values/ValueObjects.h"

using namespace tarnwick::Runtime;

namespace {

// The protected write, opened up so that tests can see its result.
template <class Base>
class Writable : public Base {
public:
    using Base::TrySetValue;
};

// Writes every value it is told into a journal under its tag.
struct Recorder {
    // Put in front of each entry so that one journal can tell several recorders apart.
    std::string tag;
    std::vector<std::string>* journal;
    // Optional reaction to a value. It receives the recorder itself so that it can, for example,
    // unbind its own callback.
    std::function<void(Recorder&, int)> onValue;

    // The entry is written before the reaction runs, so anything a nested notification adds comes
    // after it in the journal.
    void Int(int value) {
        journal->push_back(tag + std::to_string(value));
        if (onValue) onValue(*this, value);
    }
    void Text(const std::string& value) { journal->push_back(tag + value); }
    // Each call builds a new delegate, yet two of them for the same recorder compare equal, which
    // is what lets a test unbind without keeping the one it bound. The delegate refers to this
    // recorder by address.
    engine::Delegate<void(int)> IntCallback() {
        return engine::Delegate<void(int)>::Of<&Recorder::Int>(this);
    }
};

class DataObjectTest : public testing::Test {
protected:
    // The asset belongs to the runtime's store, so tests hold a reference and do not delete it.
    template <class T>
    T& Make(const std::string& name) {
        return runtime.Assets().Create<T>(name);
    }

    engine::Runtime runtime;
    engine::ScopedLogCapture log;
    std::vector<std::string> journal;
};

// --- writes

struct WriteCase {
    const char* name;
    bool readonly;
    int initial;
    int written;
    // What TrySetValue returns: true only when a new value was stored, so it is false both for an
    // equal value and for a refusal.
    bool result;
    int stored;
    std::vector<std::string> notified;
    const char* errorLine;  // null: no line at all
};

class DataObjectWrite : public DataObjectTest, public testing::WithParamInterface<WriteCase> {};

TEST_P(DataObjectWrite, StoresNotifiesOrRefuses) {
    const WriteCase& c = GetParam();
    auto& lives = Make<Writable<IntObject>>("lives");
    lives._readonly = c.readonly;
    // Written straight to the field, which avoids the read-only and equality rules and happens
    // before anyone is bound.
    lives._value = c.initial;
    Recorder recorder{"", &journal, {}};
    lives.BindEvent(recorder.IntCallback());

    EXPECT_EQ(lives.TrySetValue(c.written), c.result);
    EXPECT_EQ(lives.Value(), c.stored);
    EXPECT_EQ(journal, c.notified);
    if (c.errorLine != nullptr) {
        EXPECT_EQ(log->Lines(),
                  (std::vector<engine::LogLine>{{engine::LogLevel::Error, c.errorLine}}));
    } else {
        EXPECT_TRUE(log->Lines().empty());
    }
}

// The equality test comes before the read-only test: writing 3 over 3 to a read-only asset is no
// change and logs nothing, while writing 5 is refused with an error that names the asset. Neither
// reaches the subscribers.
INSTANTIATE_TEST_SUITE_P(
    Values, DataObjectWrite,
    testing::Values(WriteCase{"NewValue", false, 3, 5, true, 5, {"5"}, nullptr},
                    WriteCase{"SameValue", false, 3, 3, false, 3, {}, nullptr},
                    WriteCase{"ReadonlyRefusesWithItsName",
                              true,
                              3,
                              5,
                              false,
                              3,
                              {},
                              "lives is readonly, setting value is not allowed"},
                    WriteCase{"ReadonlySameValueIsSilent", true, 3, 3, false, 3, {}, nullptr},
                    WriteCase{"Negative", false, 0, -7, true, -7, {"-7"}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// SetValue gives no result to check, so the refusal is read from the unchanged value and the log.
TEST_F(DataObjectTest, SetValueGoesThroughTheSameRules) {
    auto& flag = Make<BoolObject>("flag");
    flag._readonly = true;
    flag.SetValue(true);
    EXPECT_FALSE(flag.Value());
    EXPECT_TRUE(
        log->Contains(engine::LogLevel::Error, "flag is readonly, setting value is not allowed"));
}

// There is no tolerance, so an alpha of 0.999 is a change. Strings built in different ways are
// equal when their characters are. NaN counts as equal to NaN here, unlike with the built-in
// comparison; otherwise writing it again would notify each time.
TEST_F(DataObjectTest, EqualityIsExactPerComponentAndByContentForText) {
    auto& colour = Make<Writable<ColorObject>>("colour");
    colour._value = {1, 0, 0, 1};
    EXPECT_FALSE(colour.TrySetValue({1, 0, 0, 1}));
    EXPECT_TRUE(colour.TrySetValue({1, 0, 0, 0.999f}));

    auto& text = Make<Writable<StringObject>>("text");
    text._value = "abc";
    EXPECT_FALSE(text.TrySetValue(std::string("ab") + "c"));

    auto& vector = Make<Writable<VectorObject>>("vector");
    vector._value = {0, 0, std::nanf("")};
    EXPECT_FALSE(vector.TrySetValue({0, 0, std::nanf("")}));
    EXPECT_TRUE(vector.TrySetValue({0, 0, 1e-30f}));
}

// --- subscribers

TEST_F(DataObjectTest, BindingTwiceCallsTwiceAndUnbindingRemovesOneBinding) {
    auto& count = Make<IntObject>("count");
    Recorder a{"a", &journal, {}};
    Recorder stranger{"s", &journal, {}};
    count.BindEvent(a.IntCallback());
    count.BindEvent(a.IntCallback());
    count.SetValue(1);
    // A fresh delegate for the same recorder and method is the same callback.
    count.UnbindEvent(a.IntCallback());
    // This recorder was never bound, so the call must leave the list alone. One of the two
    // bindings of a remains and hears the 2.
    count.UnbindEvent(stranger.IntCallback());
    count.SetValue(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "a1", "a2"}));
}

// Counts reads of the value, to see whether a notification read it at all.
class CountingInt : public IntObject {
public:
    const int& Value() const override {
        ++reads;
        return IntObject::Value();
    }
    // Mutable because the getter that counts is const.
    mutable int reads = 0;
};

// InvokeUpdate sends the current value without any write. With nobody bound it returns before
// reading the value, which matters to types whose getter does work.
TEST_F(DataObjectTest, InvokeUpdateCallsSubscribersOnlyWhenThereAreAny) {
    auto& count = Make<CountingInt>("count");
    count._value = 4;
    count.InvokeUpdate();
    EXPECT_EQ(count.reads, 0);

    Recorder a{"a", &journal, {}};
    count.BindEvent(a.IntCallback());
    count.InvokeUpdate();
    EXPECT_EQ(journal, (std::vector<std::string>{"a4"}));
}

struct OrderCase {
    const char* name;
    // Wires recorders a, b, c (bound in that order) to the asset; may give them reactions.
    std::function<void(IntObject&, Recorder&, Recorder&, Recorder&)> wire;
    std::vector<std::string> expected;  // after writing 1, then 2
};

class DataObjectOrder : public DataObjectTest, public testing::WithParamInterface<OrderCase> {};

// The bar in the journal separates the two writes, so a change to the subscriber list made during
// the first can be seen to take effect in the second.
TEST_P(DataObjectOrder, NotificationWalksTheListAsItWasWhenItBegan) {
    auto& count = Make<IntObject>("count");
    Recorder a{"a", &journal, {}}, b{"b", &journal, {}}, c{"c", &journal, {}};
    GetParam().wire(count, a, b, c);
    count.SetValue(1);
    journal.push_back("|");
    count.SetValue(2);
    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DataObjectOrder,
    testing::Values(
        OrderCase{"BindingOrder",
                  [](IntObject& o, Recorder& a, Recorder& b, Recorder& c) {
                      // b is bound ahead of a so that the expected order can come only from
                      // binding and not from the order of the parameters.
                      o.BindEvent(b.IntCallback());
                      o.BindEvent(a.IntCallback());
                      o.BindEvent(c.IntCallback());
                  },
                  {"b1", "a1", "c1", "|", "b2", "a2", "c2"}},
        OrderCase{"UnboundDuringNotificationIsStillReached",
                  [](IntObject& o, Recorder& a, Recorder& b, Recorder&) {
                      // b still hears 1 because the walk uses the list as it stood at the start,
                      // and is gone by the second write. The reaction runs again then and finds
                      // nothing to unbind.
                      a.onValue = [&o, &b](Recorder&, int) { o.UnbindEvent(b.IntCallback()); };
                      o.BindEvent(a.IntCallback());
                      o.BindEvent(b.IntCallback());
                  },
                  {"a1", "b1", "|", "a2"}},
        OrderCase{"UnbindingItselfDuringNotification",
                  [](IntObject& o, Recorder& a, Recorder& b, Recorder&) {
                      // Removing the current subscriber must not make the walk skip the next one,
                      // so b hears 1 as well.
                      a.onValue = [&o](Recorder& self, int) { o.UnbindEvent(self.IntCallback()); };
                      o.BindEvent(a.IntCallback());
                      o.BindEvent(b.IntCallback());
                  },
                  {"a1", "b1", "|", "b2"}},
        OrderCase{"BoundDuringNotificationWaitsForTheNext",
                  [](IntObject& o, Recorder& a, Recorder&, Recorder& c) {
                      a.onValue = [&o, &c](Recorder& self, int) {
                          self.onValue = nullptr;
                          o.BindEvent(c.IntCallback());
                      };
                      o.BindEvent(a.IntCallback());
                  },
                  {"a1", "|", "a2", "c2"}},
        // A subscriber that writes again notifies everyone of the new value inside its own call;
        // the ones after it then still hear the value of the outer notification.
        OrderCase{"WriteDuringNotification",
                  [](IntObject& o, Recorder& a, Recorder& b, Recorder&) {
                      a.onValue = [&o](Recorder&, int value) {
                          // Reacting to 1 alone keeps the nested write of 10 from starting
                          // another. The stored value is then 10, so the later write of 2 still
                          // counts as a change.
                          if (value == 1) o.SetValue(10);
                      };
                      o.BindEvent(a.IntCallback());
                      o.BindEvent(b.IntCallback());
                  },
                  {"a1", "a10", "b10", "b1", "|", "a2", "b2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Text is passed by reference, so the outer notification needs a string of its own. If it referred
// to the stored one, the nested write would change it before b was reached. The long text forces
// the stored string to move to other memory, which makes such a reference fail visibly.
TEST_F(DataObjectTest, LaterTextSubscribersHearTheOuterValueAfterANestedWrite) {
    auto& label = Make<StringObject>("label");
    Recorder b{"b:", &journal, {}};
    label.BindEvent(
        engine::Delegate<void(const std::string&)>::Lambda(&label, [&](const std::string& v) {
            journal.push_back("a:" + v);
            if (v == "first")
                label.SetValue("second, long enough to leave any small-string buffer");
        }));
    label.BindEvent(engine::Delegate<void(const std::string&)>::Of<&Recorder::Text>(&b));
    label.SetValue("first");
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "a:first", "a:second, long enough to leave any small-string buffer",
                           "b:second, long enough to leave any small-string buffer", "b:first"}));
}

// Booleans are written with a capital letter and floats without padding zeros. The cast shows that
// an asset can stand in for its value.
TEST_F(DataObjectTest, TextForms) {
    auto& count = Make<IntObject>("count");
    count._value = -120;
    auto& ratio = Make<FloatObject>("ratio");
    ratio._value = 2.5f;
    auto& flag = Make<BoolObject>("flag");
    flag._value = true;
    EXPECT_EQ(count.ToString(), "-120");
    EXPECT_EQ(ratio.ToString(), "2.5");
    EXPECT_EQ(flag.ToString(), "True");
    EXPECT_EQ(static_cast<int>(count), -120);
}

// --- float bounds

struct ClampCase {
    // Names the case in the test output. The numbers below are the bounds, the stored value before
    // the write and the value offered.
    const char* name;
    float min, max, initial, written;
    bool result;
    float stored;
};

class FloatClamp : public DataObjectTest, public testing::WithParamInterface<ClampCase> {};

// Clamping first means that 15 offered to a speed already at its top of 10 becomes 10, equals the
// stored value and counts as no change. Testing equality first would have notified for a value
// that stayed the same.
TEST_P(FloatClamp, WritesAreClampedBeforeTheEqualityTest) {
    const ClampCase& c = GetParam();
    auto& speed = Make<Writable<FloatObject>>("speed");
    speed.SetMinMax(c.min, c.max);
    // Set directly so that the starting value is neither clamped nor announced.
    speed._value = c.initial;
    int notified = 0;
    speed.BindEvent(engine::Delegate<void(float)>::Lambda(&notified, [&](float) { ++notified; }));
    EXPECT_EQ(speed.TrySetValue(c.written), c.result);
    EXPECT_EQ(speed.Value(), c.stored);
    EXPECT_EQ(notified, c.result ? 1 : 0);
}

constexpr float kLowest = std::numeric_limits<float>::lowest();
constexpr float kHighest = std::numeric_limits<float>::max();

INSTANTIATE_TEST_SUITE_P(
    Values, FloatClamp,
    testing::Values(ClampCase{"AboveTheTop", 0, 10, 0, 12, true, 10},
                    ClampCase{"AboveTheTopWhenAtTheTop", 0, 10, 10, 15, false, 10},
                    ClampCase{"BelowTheBottom", 0, 10, 5, -3, true, 0},
                    ClampCase{"Inside", 0, 10, 5, 7.5f, true, 7.5f},
                    ClampCase{"DefaultBoundsTakeAnyFiniteValue", kLowest, kHighest, 0, -1e38f, true,
                              -1e38f},
                    // Reversed bounds: the lower test wins, as it is made first.
                    ClampCase{"ReversedBounds", 10, 0, 5, 7, true, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// SetMinMax leaves a stored value alone even when it is now outside. Writing 5 over 5 is then
// clamped to 1, which differs from the stored 5 and so counts as a change. Calling it without
// arguments restores the full float range.
TEST_F(DataObjectTest, NewBoundsApplyFromTheNextWrite) {
    auto& speed = Make<Writable<FloatObject>>("speed");
    speed._value = 5;
    speed.SetMinMax(0, 1);
    EXPECT_EQ(speed.Value(), 5);
    EXPECT_TRUE(speed.TrySetValue(5));
    EXPECT_EQ(speed.Value(), 1);

    speed.SetMinMax();
    EXPECT_EQ(speed._minValue, kLowest);
    EXPECT_EQ(speed._maxValue, kHighest);
}

// NaN compares false with both bounds and so passes through the clamp unchanged. The second write
// finds NaN already stored and reports no change.
TEST_F(DataObjectTest, NaNIsStoredOnceAndThenUnchanged) {
    auto& speed = Make<Writable<FloatObject>>("speed");
    speed.SetMinMax(0, 10);
    EXPECT_TRUE(speed.TrySetValue(std::nanf("")));
    EXPECT_TRUE(std::isnan(speed.Value()));
    EXPECT_FALSE(speed.TrySetValue(std::nanf("")));
}

struct NormalizedCase {
    const char* name;
    float min, max, value;
    float expected;
};

class FloatNormalized : public DataObjectTest,
                        public testing::WithParamInterface<NormalizedCase> {};

// The field is set without clamping, so a value may lie outside the bounds; it is then treated as
// the nearer one. Normally the result is (value - min) / (max - min), here 2.5 / 10 = 0.25.
// Reversed or equal bounds give 0, which avoids a division by zero.
TEST_P(FloatNormalized, WhereTheValueLiesBetweenTheBounds) {
    const NormalizedCase& c = GetParam();
    auto& speed = Make<FloatObject>("speed");
    speed._value = c.value;
    speed.SetMinMax(c.min, c.max);
    EXPECT_FLOAT_EQ(speed.NormalizedValue(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FloatNormalized,
    testing::Values(NormalizedCase{"Quarter", 0, 10, 2.5f, 0.25f},
                    NormalizedCase{"StaleValueAboveCountsAsTheTop", 0, 10, 12, 1},
                    NormalizedCase{"StaleValueBelowCountsAsTheBottom", 0, 10, -1, 0},
                    NormalizedCase{"ReversedBounds", 10, 0, 5, 0},
                    NormalizedCase{"EqualBounds", 5, 5, 5, 0},
                    // The span of the default bounds does not fit a float.
                    NormalizedCase{"DefaultBoundsMiddle", kLowest, kHighest, 0, 0.5f},
                    NormalizedCase{"DefaultBoundsTop", kLowest, kHighest, kHighest, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- curves

TEST_F(DataObjectTest, NewCurveIsTheDiagonalAndWritesCompareCurvesByIdentity) {
    auto& ease = Make<Writable<CurveObject>>("ease");
    EXPECT_FLOAT_EQ(ease[0.5f], 0.5f);
    EXPECT_FLOAT_EQ(ease[0.0f], 0.0f);
    EXPECT_FLOAT_EQ(ease[1.0f], 1.0f);

    auto same = ease.Value();
    EXPECT_FALSE(ease.TrySetValue(same));
    auto twin = std::make_shared<engine::Curve>(*same);
    EXPECT_TRUE(ease.TrySetValue(twin));

    // Null is accepted as a value; the error comes later, when the missing curve is evaluated.
    EXPECT_TRUE(ease.TrySetValue(nullptr));
    EXPECT_THROW(ease[0.5f], engine::MissingReferenceError);
}

// The two sprites share name, texture and rectangle, so only identity can tell them apart. An
// empty reference reads as "null" and a set one as the sprite's name.
TEST_F(DataObjectTest, ImagesCompareByIdentity) {
    auto& texture = runtime.Assets().Create<engine::Texture>("atlas", 4, 4);
    auto& coin = runtime.Assets().Create<engine::Sprite>("coin", texture, engine::Rect(0, 0, 2, 2));
    auto& twin = runtime.Assets().Create<engine::Sprite>("coin", texture, engine::Rect(0, 0, 2, 2));
    auto& icon = Make<Writable<SpriteObject>>("icon");
    EXPECT_EQ(icon.ToString(), "null");
    EXPECT_TRUE(icon.TrySetValue(coin));
    EXPECT_FALSE(icon.TrySetValue(coin));
    EXPECT_TRUE(icon.TrySetValue(twin));
    EXPECT_EQ(icon.ToString(), "coin");
}

// --- collections

class IntCollection : public CollectionObject<int> {};

// One operation on a prepared list, with the content and number of notifications it must leave
// behind.
struct ListCase {
    const char* name;
    std::vector<int> initial;
    std::function<void(IntCollection&)> operation;
    std::vector<int> expected;
    int notifications;
};

class CollectionOperation : public DataObjectTest, public testing::WithParamInterface<ListCase> {};

TEST_P(CollectionOperation, ChangesTheListAndNotifiesWhenAsked) {
    const ListCase& c = GetParam();
    auto& list = Make<IntCollection>("list");
    // The list operations do not consult the read-only flag.
    list._readonly = true;
    *list.Value() = c.initial;
    int notified = 0;
    list.BindEvent(
        IntCollection::Callback::Lambda(&notified, [&](const CollectionList<int>& value) {
            // Subscribers are handed the asset's own list, already changed by the time they are
            // called.
            EXPECT_EQ(value, list.Value());
            ++notified;
        }));
    c.operation(list);
    EXPECT_EQ(*list.Value(), c.expected);
    EXPECT_EQ(notified, c.notifications);
    // The asset is marked read-only, so an empty log shows that the operations did not go through
    // the write that refuses with an error.
    EXPECT_TRUE(log->Lines().empty());
}

// The first flag of AddItem asks for a notification and the second for uniqueness. Asking is
// mostly enough: removing a missing item still notifies, while a unique add that finds its item
// does not. Adding a list to itself must copy the original two items only, although the list grows
// while they are read.
INSTANTIATE_TEST_SUITE_P(
    Values, CollectionOperation,
    testing::Values(
        ListCase{"AddUniqueWhenPresentDoesNothing",
                 {1, 2},
                 [](IntCollection& l) { l.AddItem(2, true, true); },
                 {1, 2},
                 0},
        ListCase{"AddUniqueWhenAbsent",
                 {1, 2},
                 [](IntCollection& l) { l.AddItem(3, true, true); },
                 {1, 2, 3},
                 1},
        ListCase{"AddDuplicate",
                 {1, 2},
                 [](IntCollection& l) { l.AddItem(2, true, false); },
                 {1, 2, 2},
                 1},
        ListCase{"AddQuietly", {}, [](IntCollection& l) { l.AddItem(4, false, false); }, {4}, 0},
        ListCase{"RemoveTakesTheFirstEqual",
                 {5, 6, 5},
                 [](IntCollection& l) { l.RemoveItem(5, true); },
                 {6, 5},
                 1},
        ListCase{"RemoveMissingStillNotifies",
                 {5},
                 [](IntCollection& l) { l.RemoveItem(9, true); },
                 {5},
                 1},
        ListCase{"Clear", {1, 2}, [](IntCollection& l) { l.Clear(true); }, {}, 1},
        ListCase{"AddRangeInOrder",
                 {1},
                 [](IntCollection& l) {
                     // The whole range is announced once, not once per item.
                     l.AddRange(std::vector<int>{7, 8}, true);
                 },
                 {1, 7, 8},
                 1},
        ListCase{"AddRangeOfItself",
                 {1, 2},
                 [](IntCollection& l) { l.AddRange(*l.Value(), false); },
                 {1, 2, 1, 2},
                 0},
        ListCase{"IndexedWriteAlwaysNotifies",
                 {1, 2},
                 [](IntCollection& l) {
                     // The item is already 2, but an indexed write does not compare, so both calls
                     // notify.
                     l.SetAt(1, 2);
                     l.SetAt(0, 9);
                 },
                 {9, 2},
                 2},
        ListCase{"SortNeverNotifies",
                 {3, 1, 2},
                 [](IntCollection& l) { l.Sort([](int a, int b) { return b - a; }); },
                 {3, 2, 1},
                 0},
        ListCase{"SortWithAContradictoryComparisonStaysInBounds",
                 {4, 1, 3, 2, 5, 9, 7, 8, 6, 0},
                 [](IntCollection& l) {
                     // This comparison claims that each item comes before the other. Giving
                     // std::sort such an ordering is undefined behaviour, so the asset's own sort
                     // has to cope with it without losing or repeating items.
                     l.Sort([](int, int) { return -1; });
                     // The order after such a sort is not specified, so the items are put in order
                     // before the content is compared.
                     std::sort(l.Value()->begin(), l.Value()->end());
                 },
                 {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

// With one item, index 1 is the first invalid one, and a negative index is rejected as well. A
// failed SetAt throws without changing the list.
TEST_F(DataObjectTest, IndexOutsideTheListIsOutOfRange) {
    auto& list = Make<IntCollection>("list");
    list.AddItem(1, false, false);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], 1);
    EXPECT_THROW(list[1], std::out_of_range);
    EXPECT_THROW(list[-1], std::out_of_range);
    EXPECT_THROW(list.SetAt(1, 5), std::out_of_range);
    EXPECT_EQ(*list.Value(), std::vector<int>{1});
}

// --- run-time collections

class Marker : public RuntimeCollectionEntry<Marker> {};
// Gives the template a concrete type that the asset store can create by name.
class MarkerCollection : public RuntimeCollection<Marker> {};

class RuntimeCollectionTest : public DataObjectTest {
protected:
    // The build scope stays open until the function returns, so _collection is set before the
    // marker becomes active. An entry looks at that field on activation; setting it later would
    // have no effect until the next one.
    Marker& AddMarker(const std::string& name, MarkerCollection& collection) {
        engine::BuildScope scope;
        auto& marker = engine::SceneObject::Create(name).Attach<Marker>();
        marker._collection = collection;
        return marker;
    }
    // Shows a reference whose object is gone as "(absent)", so a stale entry makes the comparison
    // fail instead of being followed.
    std::vector<std::string> Names(MarkerCollection& collection) {
        std::vector<std::string> names;
        for (const auto& entry : *collection.Value())
            names.push_back(entry ? entry->Owner().Name() : "(absent)");
        return names;
    }
};

// The item stands for content saved with the asset. Enabling the assets drops it, and the
// subscriber bound beforehand hears nothing of it.
TEST_F(RuntimeCollectionTest, StartsEmptyWhateverWasAuthoredAndSilently) {
    auto& markers = Make<MarkerCollection>("markers");
    auto& stray = engine::SceneObject::Create("stray").Attach<Marker>();
    markers.AddItem(stray, false, false);
    int notified = 0;
    markers.BindEvent(MarkerCollection::Callback::Lambda(
        &notified, [&](const CollectionList<Marker>&) { ++notified; }));
    runtime.Assets().EnableAll();
    EXPECT_EQ(markers.Count(), 0);
    EXPECT_EQ(notified, 0);
}

// Both switching off the object and disabling the component remove the entry, and each return adds
// it at the end, which is why a ends up behind b. Two entries, two removals and two returns make
// six notifications.
TEST_F(RuntimeCollectionTest, EntriesAreListedExactlyWhileActive) {
    auto& markers = Make<MarkerCollection>("markers");
    // Enabling empties the collection, so it has to come before the markers are added.
    runtime.Assets().EnableAll();
    int notified = 0;
    const auto counter = MarkerCollection::Callback::Lambda(
        &notified, [&](const CollectionList<Marker>&) { ++notified; });
    markers.BindEvent(counter);

    Marker& a = AddMarker("a", markers);
    Marker& b = AddMarker("b", markers);
    EXPECT_EQ(Names(markers), (std::vector<std::string>{"a", "b"}));

    a.Owner().SetActive(false);
    a.Owner().SetActive(true);
    a.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_EQ(Names(markers), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(notified, 6);

    engine::Destroy(b.Owner());
    runtime.RunFrames(1);
    EXPECT_EQ(Names(markers), (std::vector<std::string>{"a"}));
    // The asset outlives this body: the shutdown's removal of "a" must not reach `notified`.
    markers.UnbindEvent(counter);
}

// An entry remembers which collection it joined and leaves that one, whatever the field says by
// then. If it went by the field, a would stay listed in first while inactive. The new field is
// used at the next activation.
TEST_F(RuntimeCollectionTest, AnEntryLeavesTheCollectionItEnteredEvenAfterItsFieldChanged) {
    auto& first = Make<MarkerCollection>("first");
    auto& second = Make<MarkerCollection>("second");
    runtime.Assets().EnableAll();
    Marker& a = AddMarker("a", first);
    a._collection = second;
    a.Owner().SetActive(false);
    EXPECT_EQ(first.Count(), 0);
    EXPECT_EQ(second.Count(), 0);
    a.Owner().SetActive(true);
    EXPECT_EQ(Names(second), (std::vector<std::string>{"a"}));
}

// With no collection set, activation and deactivation have nothing to join or leave and must pass
// without a log line.
TEST_F(RuntimeCollectionTest, AnEntryWithoutCollectionIsFine) {
    auto& lonely = engine::SceneObject::Create("lonely");
    lonely.Attach<Marker>();
    lonely.SetActive(false);
    lonely.SetActive(true);
    runtime.RunFrames(1);
    EXPECT_TRUE(log->Lines().empty());
}

}  // namespace
