// Graphs beyond the byte-exact table: whatever the writer writes, the reader gives back equal,
// with the same sharing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/serialization/Array.h"
#include "engine/serialization/ClassInstance.h"
#include "engine/serialization/FormatError.h"
#include "engine/serialization/Reader.h"
#include "engine/serialization/Writer.h"
#include "engine/serialization/internal/BackReferences.h"
#include "tests/engine/serialization/TestVectors.h"

namespace engine::nrbf {
namespace {

using test::Item;
using test::kLibrary;

Value RoundTrip(const Value& value, const ReadOptions& options = {}) {
    return Read(Write(value), options);
}

std::shared_ptr<ClassInstance> Point(float x, float y) {
    return ClassInstance::Make("Demo.Point", kLibrary, {{"x", x}, {"y", y}}, true);
}

// A class with a member of every declared kind.
std::shared_ptr<ClassInstance> EveryMemberKind() {
    auto layout = std::make_shared<ClassLayout>();
    layout->name = "Demo.Outer+Everything";
    layout->library = kLibrary;
    layout->members = {
        {"flag", DeclaredType::Primitive(PrimitiveType::Boolean)},
        {"count", DeclaredType::Primitive(PrimitiveType::Int32)},
        {"ratio", DeclaredType::Primitive(PrimitiveType::Single)},
        {"text", DeclaredType::String()},
        {"noText", DeclaredType::String()},
        {"anything", DeclaredType::Object()},
        {"boxedInt", DeclaredType::Object()},
        {"system", DeclaredType::SystemClass("System.Object")},
        {"point", DeclaredType::Class("Demo.Point", kLibrary)},
        {"item", DeclaredType::Class("Demo.Item", kLibrary)},
        {"objects", DeclaredType::ObjectArray()},
        {"strings", DeclaredType::StringArray()},
        {"floats", DeclaredType::PrimitiveArray(PrimitiveType::Single)},
        {"rotation", DeclaredType::Class("engine.Quaternion", test::kEngineLibrary)},
    };
    return ClassInstance::Make(
        layout, {true,
                 -5,
                 0.75f,
                 "t",
                 {},
                 Vector3Value{1, 2, 3},
                 9,
                 ClassInstance::Make("System.Object", "", {}),
                 Point(1, 2),
                 Item(4),
                 Array::Objects({1, {}, "x"}),
                 Array::Strings({"s", {}}),
                 Array::Make(DeclaredType::Primitive(PrimitiveType::Single), {1.0f, -1.0f}),
                 QuaternionValue{0, 0.7071f, 0, 0.7071f}});
}

TEST(RoundTripTest, ClassWithEveryMemberKind) {
    const Value value(EveryMemberKind());
    EXPECT_EQ(RoundTrip(value), value);
}

TEST(RoundTripTest, NestedStructsAreWrittenInline) {
    auto line =
        ClassInstance::Make("Demo.Line", kLibrary, {{"a", Point(0, 0)}, {"b", Point(1, 1)}}, true);
    auto shape = ClassInstance::Make("Demo.Shape", kLibrary, {{"line", line}, {"name", "l"}});
    const Value back = RoundTrip(Value(Array::Objects({shape, shape, Point(5, 5)})));
    const auto items = back.AsArray()->items;
    EXPECT_EQ(items[0].Identity(), items[1].Identity());
    EXPECT_EQ(items[0], Value(shape));
    EXPECT_TRUE(items[0].AsClass()->Find("line")->AsClass()->isValueType);
    // A struct in an object slot is boxed, and a box is an object like any other: nothing in
    // the stream tells it from a class, so it reads back as one (with the same contents).
    auto boxed = Point(5, 5);
    boxed->isValueType = false;
    EXPECT_EQ(items[2], Value(boxed));
}

TEST(RoundTripTest, TypedArraysOfClassesStructsAndArrays) {
    const Value value(Array::Objects({
        Array::Make(DeclaredType::Class("Demo.Item", kLibrary), {Item(1), {}, {}, Item(2)}),
        Array::Make(DeclaredType::Class("Demo.Point", kLibrary), {Point(1, 2), Point(3, 4)}),
        Array::Make(DeclaredType::ObjectArray(), {Array::Objects({1}), {}, Array::Objects({})}),
        Array::Make(DeclaredType::StringArray(), {Array::Strings({"a"})}),
        Array::Make(DeclaredType::PrimitiveArray(PrimitiveType::Int32),
                    {Array::Make(DeclaredType::Primitive(PrimitiveType::Int32), {1, 2})}),
        Array::Make(DeclaredType::Primitive(PrimitiveType::Boolean), {true, false, true}),
        Array::Make(DeclaredType::SystemClass("System.Object"),
                    {ClassInstance::Make("System.Object", "", {})}),
    }));
    EXPECT_EQ(RoundTrip(value), value);
}

TEST(RoundTripTest, EmptyArraysOfEveryKind) {
    for (const DeclaredType& element :
         {DeclaredType::Object(), DeclaredType::String(),
          DeclaredType::Primitive(PrimitiveType::Int32), DeclaredType::Class("Demo.Item", kLibrary),
          DeclaredType::ObjectArray()}) {
        const Value value(Array::Make(element));
        EXPECT_EQ(RoundTrip(value), value) << Describe(element);
    }
}

TEST(RoundTripTest, StringsOfEveryLengthClassAndScript) {
    std::vector<Value> items;
    for (std::size_t length : {0, 1, 127, 128, 300, 16383, 16384, 100000})
        items.emplace_back(std::string(length, 'q'));
    items.emplace_back("\xE2\x82\xAC \xF0\x9F\x8E\xB2 \xC3\xA9");  // euro, a die, e-acute
    const Value value(Array::Strings(items));
    EXPECT_EQ(RoundTrip(value), value);
}

TEST(RoundTripTest, ExtremeNumbers) {
    const float inf = std::numeric_limits<float>::infinity();
    const Value value(Array::Objects(
        {INT32_MIN, INT32_MAX, 0, -0.0f, inf, -inf, std::numeric_limits<float>::quiet_NaN(),
         std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(), false}));
    EXPECT_EQ(RoundTrip(value), value);
}

TEST(RoundTripTest, SharedObjectsStaySharedAndCyclesSurviveWhenAllowed) {
    auto shared = Array::Strings({"once"});
    auto node = ClassInstance::Make("Demo.Node", kLibrary,
                                    {{"list", shared}, {"same", shared}, {"self", Value()}});
    node->values[2] = Value(node);
    Value root(Array::Objects({node, shared}));
    ASSERT_EQ(MarkBackReferences(root), 1);

    ReadOptions options;
    options.allowCycles = true;
    const Value back = RoundTrip(root, options);
    EXPECT_EQ(back, root);
    const auto readNode = back.AsArray()->items[0].AsClass();
    EXPECT_EQ(readNode->Find("list")->Identity(), readNode->Find("same")->Identity());
    EXPECT_EQ(readNode->Find("list")->Identity(), back.AsArray()->items[1].Identity());
    EXPECT_EQ(readNode->Find("self")->AsClass(), readNode);

    EXPECT_THROW(Read(Write(root)), FormatError);  // a cycle without permission
}

TEST(RoundTripTest, SurrogateNamesAreTheCallersChoice) {
    WriteOptions write;
    write.surrogates.vector3 = {"Game.Vec3", LibraryName("Game")};
    ReadOptions read;
    read.surrogates = write.surrogates;
    const Value value(Array::Objects({Vector3Value{1, 2, 3}}));
    EXPECT_EQ(Read(Write(value, write), read), value);
    // Under other names the record is just a class.
    const Value plain = Read(Write(value, write));
    const auto instance = plain.AsArray()->items[0].AsClass();
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->Name(), "Game.Vec3");
    EXPECT_EQ(instance->Find("y")->AsFloat(), 2.0f);
}

TEST(RoundTripTest, WriterReusesOneBufferFromScratch) {
    std::vector<std::uint8_t> buffer;
    WriteTo(Value(Array::Objects({1})), buffer);
    const auto first = buffer;
    WriteTo(Value(Array::Objects({1})), buffer);
    EXPECT_EQ(buffer, first);
}

// Graphs whose values nest exactly `depth` deep, the root being 1, in the ways a save can nest:
// structs inside structs, objects referring to objects, and both below an array.
std::shared_ptr<const ClassLayout> OneMember(const char* name, DeclaredType type) {
    auto layout = std::make_shared<ClassLayout>();
    layout->name = name;
    layout->library = kLibrary;
    layout->members = {{"next", std::move(type)}};
    return layout;
}

const DeclaredType kLinkType = DeclaredType::Class("Demo.Link", kLibrary);

// `links` structs, each inside the one before; the last one's member is `last`.
std::shared_ptr<ClassInstance> InlineChain(int links, Value last = {}) {
    static const auto layout = OneMember("Demo.Link", kLinkType);
    auto link = ClassInstance::Make(layout, {std::move(last)}, true);
    for (int i = 1; i < links; ++i) link = ClassInstance::Make(layout, {Value(link)}, true);
    return link;
}

// `nodes` objects, each referring to the one made before it; the first one refers to `last`.
std::shared_ptr<ClassInstance> ReferenceChain(int nodes, Value last = {}) {
    static const auto layout = OneMember("Demo.Node", DeclaredType::Object());
    std::shared_ptr<ClassInstance> node = ClassInstance::Make(layout, {std::move(last)});
    for (int i = 1; i < nodes; ++i) node = ClassInstance::Make(layout, {Value(node)});
    return node;
}

// A class holding `links` structs inline, the last one referring to `last`.
Value Holding(int links, Value last = {}) {
    static const auto layout = OneMember("Demo.Holder", kLinkType);
    return Value(ClassInstance::Make(layout, {Value(InlineChain(links, std::move(last)))}));
}

struct Nesting {
    const char* name;
    Value (*make)(int depth);
};

void PrintTo(const Nesting& nesting, std::ostream* out) {
    *out << nesting.name;
}

const Nesting kNestings[] = {
    {"inline_chain_below_a_class_root", [](int depth) { return Holding(depth - 1); }},
    {"inline_chain_below_an_object_array",
     [](int depth) { return Value(Array::Objects({Holding(depth - 2)})); }},
    {"inline_chain_in_a_struct_array",
     [](int depth) { return Value(Array::Make(kLinkType, {Value(InlineChain(depth - 1))})); }},
    {"reference_chain", [](int depth) { return Value(ReferenceChain(depth)); }},
    {"references_below_an_inline_chain",
     [](int depth) { return Holding(30, Value(ReferenceChain(depth - 31))); }},
    // Met first right below the root, and again at the end of a long arm: a reader that walks
    // the graph goes down the arm too, so the object counts at the far end.
    {"a_shared_object_at_the_end_of_a_long_arm",
     [](int depth) {
         const Value shared(ReferenceChain(2));
         return Value(Array::Objects({shared, Value(ReferenceChain(depth - 3, shared))}));
     }},
    {"a_shared_object_listed_after_its_long_arm",
     [](int depth) {
         const Value shared(ReferenceChain(2));
         return Value(Array::Objects({Value(ReferenceChain(depth - 3, shared)), shared}));
     }},
};

class DepthAgreementTest : public ::testing::TestWithParam<Nesting> {};

// The writer and the reader share one limit: the deepest graph the writer takes reads back, and
// one level more is a WriteError, because the reader would refuse the stream.
TEST_P(DepthAgreementTest, TheDeepestGraphRoundTripsAndOneLevelMoreIsNotWritten) {
    ASSERT_EQ(kMaxDepth, 64);
    const Value deepest = GetParam().make(64);
    EXPECT_EQ(RoundTrip(deepest), deepest);

    const Value deeper = GetParam().make(65);
    EXPECT_THROW(Write(deeper), WriteError);
    WriteOptions beyond;
    beyond.limits.maxDepth = 65;
    try {
        Read(Write(deeper, beyond));
        ADD_FAILURE() << "the reader took a graph deeper than its limit";
    } catch (const FormatError& error) {
        EXPECT_EQ(error.Code(), FormatErrorCode::LimitExceeded);
    }
}

INSTANTIATE_TEST_SUITE_P(Nestings, DepthAgreementTest, ::testing::ValuesIn(kNestings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::nrbf
