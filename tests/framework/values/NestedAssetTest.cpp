/*
 * Checks three separate pieces of the value framework: animation events dispatched by identifier
 * asset, component references looked up by type, and the listing of enum values. The animation
 * tests build a listener inside a build scope, send identifiers to its scene object and compare a
 * journal of callbacks, with errors turned into strings. The reference tests publish a component
 * into a reference asset and probe it with several types, encoding the answers as a string of
 * digits. The enum tests need no runtime and compare whole value lists.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "framework/values/AnimationEventIdentifier.h"
#include "framework/values/AnimationEventListener.h"
#include "framework/values/ComponentReference.h"
#include "framework/values/ComponentReferenceLink.h"
#include "framework/values/EnumUtils.h"
#include "framework/values/IAnimationEventReceiver.h"

using namespace tarnwick::Runtime;
using Journal = std::vector<std::string>;

namespace {

class NestedAssetTest : public testing::Test {
protected:
    AnimationEventIdentifier& Identifier(const std::string& name) {
        return runtime.Assets().Create<AnimationEventIdentifier>(name);
    }
    // A listener with one entry per identifier, each journaling "<identifier>#<entry index>".
    AnimationEventListener& Listener(const std::vector<AnimationEventIdentifier*>& identifiers) {
        // Entries must be in place before this scope ends, because the listener processes them in
        // its OnCreate step. By the time the caller has the reference, that step has run and any
        // error it produced is in the log.
        engine::BuildScope scope;
        auto& listener = engine::SceneObject::Create("rig").Attach<AnimationEventListener>();
        for (std::size_t i = 0; i < identifiers.size(); ++i) {
            AnimationEventListener::AnimationEvent entry;
            entry.identifer = identifiers[i];
            // The index keeps entries apart when an identifier is repeated: {A, A, B} gives "A#0",
            // "A#1" and "B#2". The text is built here and captured by value, because the callback
            // runs after the loop has ended.
            const std::string line = identifiers[i]->Name() + "#" + std::to_string(i);
            entry.callback.Add([this, line] { journal.push_back(line); });
            listener._events.push_back(std::move(entry));
        }
        return listener;
    }
    // The message of the AnimationEventError that sending `identifier` raises, or "" when none.
    std::string Send(AnimationEventListener& listener, const AnimationEventIdentifier& identifier) {
        try {
            // The listener serves only to find its scene object. The event goes to that object, so
            // other receivers attached to it are addressed too. Only AnimationEventError is turned
            // into text; another exception type would leave this function and fail the test.
            SendAnimationEvent(listener.Owner(), &identifier);
        } catch (const AnimationEventError& e) {
            return e.what();
        }
        return "";
    }

    engine::Runtime runtime;
    engine::ScopedLogCapture log;
    Journal journal;
};

TEST_F(NestedAssetTest, AnAnimationEventRunsTheCallbacksOfItsIdentifier) {
    auto& a = Identifier("A");
    auto& b = Identifier("B");
    auto& c = Identifier("C");
    auto& listener = Listener({&a, &b});
    EXPECT_EQ(Send(listener, b), "");
    EXPECT_EQ(journal, Journal{"B#1"});
    // An identifier without an entry is an error for the sender, not a silent miss. The journal is
    // unchanged by it, and the send that follows still works.
    EXPECT_EQ(Send(listener, c), "AnimationEventIdentifier with name C not found");
    EXPECT_EQ(Send(listener, a), "");
    EXPECT_EQ(journal, (Journal{"B#1", "A#0"}));
}

TEST_F(NestedAssetTest, ARepeatedIdentifierStopsTheBuildAndKeepsWhatCameBefore) {
    auto& a = Identifier("A");
    auto& b = Identifier("B");
    // The entries are taken in order: the first A is registered, the second is refused, and B is
    // never reached although it is in the list.
    auto& listener = Listener({&a, &a, &b});
    // Comparing the complete log shows that the failure is reported exactly once. It arrives as a
    // logged error, and the Listener call itself returns normally.
    EXPECT_EQ(log->Lines(),
              (std::vector<engine::LogLine>{
                  {engine::LogLevel::Error,
                   "Exception in OnCreate: AnimationEventListener on scene object rig already "
                   "contains AnimationEvent with identifier A"}}));
    EXPECT_EQ(Send(listener, a), "");
    // Only the first entry for A answers. "A#1" here would mean that the repeated entry had
    // replaced or joined it.
    EXPECT_EQ(journal, Journal{"A#0"});
    EXPECT_EQ(Send(listener, b), "AnimationEventIdentifier with name B not found");
}

TEST_F(NestedAssetTest, AnAnimationEventReachesEveryReceiverOnTheObject) {
    auto& a = Identifier("A");
    auto& first = Listener({&a});
    {
        // The inner block ends the scope before anything is sent, so the second listener has been
        // created with its entry already in place.
        engine::BuildScope scope;
        auto& second = first.Owner().Attach<AnimationEventListener>();
        AnimationEventListener::AnimationEvent entry;
        entry.identifer = a;
        entry.callback.Add([this] { journal.push_back("second"); });
        second._events.push_back(std::move(entry));
    }
    // Disabling a listener does not take it out of the dispatch. It still answers, and the journal
    // shows the receivers in the order they were attached.
    first.SetEnabled(false);
    EXPECT_EQ(Send(first, a), "");
    EXPECT_EQ(journal, (Journal{"A#0", "second"}));
}

// --- component references

struct Shape : engine::Component {};
struct Circle : Shape {};
struct Square : Shape {};
// Does not derive from engine::Component, so finding it depends on the actual type of the
// referenced object and not on the component hierarchy.
struct IRound {
    virtual ~IRound() = default;
};
// Is a Circle, and through it a Shape, and also implements IRound. It is not a Square, which makes
// the expected lookup "1101".
struct Wheel : Circle, IRound {};

struct ReferenceCase {
    const char* name;
    // Attaches a component to the given object and returns it as the base type, so the concrete
    // type can be recovered only at run time.
    std::function<engine::Component&(engine::SceneObject&)> target;
    // Asks the reference for the types; "1" for each that it holds, "0" otherwise.
    std::string expected;  // Shape, Circle, Square, IRound
};

class ComponentReferenceLookup : public testing::TestWithParam<ReferenceCase> {};

// Builds one digit per type in the order Shape, Circle, Square, IRound. A disagreement between the
// ways of asking appends an extra mark, which makes the string differ from every four-digit
// expectation.
std::string Lookups(const ComponentReference& reference) {
    std::string seen;
    Shape* shape = nullptr;
    Circle* circle = nullptr;
    Square* square = nullptr;
    IRound* round = nullptr;
    seen += reference.TryGetReference(shape) ? "1" : "0";
    seen += reference.TryGetReference(circle) ? "1" : "0";
    seen += reference.TryGetReference(square) ? "1" : "0";
    seen += reference.TryGetReference(round) ? "1" : "0";
    // The out value is empty whenever the answer is no.
    if ((square != nullptr) != (seen[2] == '1')) seen += "!";
    // GetReference must agree with TryGetReference. The Circle answer is at index 1, and a mark
    // appended by the check before this one goes to the end, so it does not shift that index.
    if ((reference.GetReference<Circle>() != nullptr) != (seen[1] == '1')) seen += "?";
    return seen;
}

TEST_P(ComponentReferenceLookup, TheLinkPublishesItsTargetAtCreation) {
    engine::Runtime runtime;
    auto& reference = runtime.Assets().Create<ComponentReference>("shape");
    auto& object = engine::SceneObject::Create("holder");
    {
        engine::BuildScope scope;
        // The link is attached before its target exists. This works because its creation step
        // waits for the end of the scope, when both fields are set; the lookup after the block
        // then finds the target without an explicit SetReference call.
        auto& link = object.Attach<ComponentReferenceLink>();
        link._source = reference;
        link._target = &GetParam().target(object);
    }
    EXPECT_EQ(Lookups(reference), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ComponentReferenceLookup,
    testing::Values(ReferenceCase{"Base",
                                  [](engine::SceneObject& o) -> engine::Component& {
                                      return o.Attach<Shape>();
                                  },
                                  "1000"},
                    ReferenceCase{"Derived",
                                  [](engine::SceneObject& o) -> engine::Component& {
                                      return o.Attach<Circle>();
                                  },
                                  "1100"},
                    ReferenceCase{"Sibling",
                                  [](engine::SceneObject& o) -> engine::Component& {
                                      return o.Attach<Square>();
                                  },
                                  "1010"},
                    ReferenceCase{"WithInterface",
                                  [](engine::SceneObject& o) -> engine::Component& {
                                      return o.Attach<Wheel>();
                                  },
                                  "1101"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComponentReference, EmptyOrDestroyedHoldsNothing) {
    engine::Runtime runtime;
    auto& reference = runtime.Assets().Create<ComponentReference>("shape");
    EXPECT_EQ(Lookups(reference), "0000");
    auto& circle = engine::SceneObject::Create("c").Attach<Circle>();
    reference.SetReference(&circle);
    EXPECT_EQ(Lookups(reference), "1100");
    // No frame is run between the destruction and the next lookup, so the reference has to read as
    // empty at once, for typed lookups and for Reference() alike.
    engine::Destroy(circle);
    EXPECT_EQ(Lookups(reference), "0000");
    EXPECT_FALSE(reference.Reference());
}

// --- enumerations

enum class Sparse : std::int32_t { Last = 90, First = -7, Middle = 0, AlsoMiddle = 0, Next = 1 };
// High lies above 127, so the value must be handled as unsigned to be found.
enum class Wide : std::uint8_t { Low = 1, High = 250 };
// Outside is covered by the search range specialized for this type below.
enum class Beyond : std::int32_t { Inside = 3, Outside = 600 };

}  // namespace

// Outside the unnamed namespace too: compilers spell the two kinds of type name differently.
namespace enum_fixtures {
// An eight-bit signed type with a negative value, so a search that began at zero would miss Minus.
enum class Signed : std::int8_t { Minus = -3, Plus = 3 };
}  // namespace enum_fixtures

// A specialization must be declared before the first use that would instantiate the template for
// Beyond, and it cannot be placed inside the unnamed namespace. That is why the namespace is
// closed above and reopened for the test.
template <>
struct tarnwick::Runtime::EnumSearchRange<Beyond> {
    static constexpr long long min = 0;
    // Equal to the value of Outside, which the test expects to find, so the upper bound itself
    // belongs to the range.
    static constexpr long long max = 600;
};

namespace {

// Sparse is declared out of order and has two names for 0. Its five enumerators therefore come
// back as four values, -7, 0, 1 and 90; Middle and AlsoMiddle compare equal and take one place.
TEST(EnumUtils, AllValuesInAscendingOrderOnceEach) {
    EXPECT_EQ(EnumUtils::GetAllEnumValues<Sparse>(),
              (std::vector<Sparse>{Sparse::First, Sparse::Middle, Sparse::Next, Sparse::Last}));
    EXPECT_EQ(EnumUtils::GetAllEnumValues<Wide>(), (std::vector<Wide>{Wide::Low, Wide::High}));
    EXPECT_EQ(EnumUtils::GetAllEnumValues<Beyond>(),
              (std::vector<Beyond>{Beyond::Inside, Beyond::Outside}));
    using enum_fixtures::Signed;
    EXPECT_EQ(EnumUtils::GetAllEnumValues<Signed>(),
              (std::vector<Signed>{Signed::Minus, Signed::Plus}));
}

}  // namespace
