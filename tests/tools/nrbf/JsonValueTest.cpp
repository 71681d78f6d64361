// The JSON form that `nrbf dump` prints and `nrbf write` reads.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "engine/serialization/Array.h"
#include "engine/serialization/ClassInstance.h"
#include "engine/serialization/Writer.h"
#include "tests/engine/serialization/TestVectors.h"
#include "tools/nrbf/JsonValue.h"
#include "tools/nrbf/RecordJson.h"

namespace tools::nrbf {
namespace {

using engine::nrbf::Array;
using engine::nrbf::ClassInstance;
using engine::nrbf::DeclaredType;
using engine::nrbf::Value;

// Goes through printed text and not just the JSON tree, so number printing and parsing are tested
// too.
Value ThroughText(const Value& value) {
    return FromJson(Json::parse(ToJson(value).dump(2)));
}

TEST(JsonValueTest, EveryTableValueSurvivesTheTextForm) {
    for (const auto& vector : engine::nrbf::test::TestVectors()) {
        const Value back = ThroughText(vector.value);
        EXPECT_EQ(back, vector.value) << vector.name;
        // Writing the value again checks the result down to the byte, beside the comparison of the
        // values themselves.
        EXPECT_EQ(engine::nrbf::Write(back), vector.bytes) << vector.name;
    }
}

TEST(JsonValueTest, FloatsPrintShortAndReadBackExactly) {
    EXPECT_EQ(ToJson(Value(0.1f)).dump(), "0.1");
    // The fraction is kept even for whole floats. It is what tells 1.0 from the integer 1 when the
    // text is read without a declared type.
    EXPECT_EQ(ToJson(Value(1.0f)).dump(), "1.0");
    EXPECT_EQ(ToJson(Value(-0.0f)).dump(), "-0.0");
    EXPECT_EQ(ToJson(Value(1)).dump(), "1");
    // JSON has no number for NaN or the infinities, so they travel as a tagged object.
    EXPECT_EQ(ToJson(Value(std::numeric_limits<float>::quiet_NaN())).dump(), R"({"$float":"NaN"})");
    EXPECT_EQ(ThroughText(Value(-std::numeric_limits<float>::infinity())),
              Value(-std::numeric_limits<float>::infinity()));

    // The fixed seed repeats the same sequence on each run. Taking random bits as a float covers
    // the whole range of exponents, where random decimals would crowd into a small part of it.
    std::mt19937 random(7);
    for (int i = 0; i < 100000; ++i) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // NaN and infinity use the tagged form, which is checked above.
        if (!std::isfinite(value)) continue;
        ASSERT_EQ(ThroughText(Value(value)), Value(value)) << ToJson(Value(value)).dump();
    }
}

TEST(JsonValueTest, TypesHaveOneSpellingEach) {
    const DeclaredType types[] = {
        DeclaredType::Primitive(engine::nrbf::PrimitiveType::Boolean),
        DeclaredType::Primitive(engine::nrbf::PrimitiveType::Int32),
        DeclaredType::Primitive(engine::nrbf::PrimitiveType::Single),
        DeclaredType::String(),
        DeclaredType::Object(),
        DeclaredType::ObjectArray(),
        DeclaredType::StringArray(),
        DeclaredType::PrimitiveArray(engine::nrbf::PrimitiveType::Single),
        DeclaredType::SystemClass("System.Object"),
        DeclaredType::Class("Demo.Item", engine::nrbf::test::kLibrary),
    };
    // Printing a type and reading it back must give an equal type for all the kinds in the list.
    for (const DeclaredType& type : types)
        EXPECT_EQ(TypeFromJson(TypeToJson(type)), type) << TypeToJson(type);
    EXPECT_EQ(TypeToJson(DeclaredType::ObjectArray()), "Object[]");
    // Boolean, Int32 and Single are the primitives the form knows, so a well-known name such as
    // Double is still an error.
    EXPECT_THROW(TypeFromJson("Double"), JsonFormError);
    // The second key has to be "library". An unknown key is refused instead of being ignored,
    // which would turn this into a system class.
    EXPECT_THROW(TypeFromJson(Json{{"class", "X"}, {"assembly", "Y"}}), JsonFormError);
}

TEST(JsonValueTest, MemberTypesMayBeLeftOutOrWidenIntegers) {
    // Covers both ways to get a type: "f" declares Single and turns the integer 2 into 2.0f, while
    // the others leave it to be worked out from the value. A null tells nothing about its type and
    // becomes Object.
    const Value value = FromJson(Json::parse(R"({"$class": "Demo.Item", "$library": "Demo",
        "members": [{"name": "n", "value": 1}, {"name": "f", "type": "Single", "value": 2},
                    {"name": "s", "value": "x"}, {"name": "o", "value": null}]})"));
    const auto instance = value.AsClass();
    EXPECT_EQ(instance->layout->members[0].type,
              DeclaredType::Primitive(engine::nrbf::PrimitiveType::Int32));
    EXPECT_EQ(*instance->Find("f"), Value(2.0f));
    EXPECT_EQ(instance->layout->members[2].type, DeclaredType::String());
    EXPECT_EQ(instance->layout->members[3].type, DeclaredType::Object());
}

TEST(JsonValueTest, IdsAndReferencesKeepSharingAndCycles) {
    // Watches the node without owning it, to show after the block whether the cycle was released.
    std::weak_ptr<ClassInstance> observer;
    {
        // An $id may be text or a number, and both kinds appear here.
        const Value value = FromJson(Json::parse(R"([
            {"$class": "Demo.Node", "$library": "Demo", "$id": "a",
             "members": [{"name": "self", "value": {"$ref": "a"}}]},
            {"$ref": "a"},
            {"$array": "String", "$id": 7, "items": ["x"]},
            {"$ref": 7}])"));
        const auto items = value.AsArray()->items;
        const auto node = items[0].AsClass();
        observer = node;
        // The reference from the node to itself must not own it, or the node would keep itself
        // alive for good.
        EXPECT_TRUE(node->values[0].IsBackReference());
        EXPECT_EQ(node->values[0].AsClass(), node);
        // Identity is compared, since two equal copies would not count as sharing.
        EXPECT_EQ(items[1].Identity(), node.get());
        EXPECT_EQ(items[2].Identity(), items[3].Identity());
        // Printing labels exactly the objects met twice.
        const Json printed = ToJson(value);
        // The labels "a" and 7 are not kept. Printing numbers shared objects from 1 in the order
        // it meets them.
        EXPECT_EQ(printed[0]["$id"], 1);
        EXPECT_EQ(printed[1], Json({{"$ref", 1}}));
        EXPECT_EQ(printed[2]["$id"], 2);
    }
    // All owners went away with the block, so a node that still lives would mean an owning cycle.
    EXPECT_TRUE(observer.expired());
}

TEST(JsonValueTest, MalformedInputIsAJsonFormError) {
    // Each text breaks one rule of the form. 4294967296 doesn't fit in 32 bits, 1e39 is beyond the
    // largest float, and the lone $ref has no member or item to be placed in.
    const char* bad[] = {
        R"({"$class": "X", "members": [], "extra": 1})",
        R"({"$class": 5})",
        R"({"$array": "Double", "items": []})",
        R"({"$array": "String"})",
        R"(4294967296)",
        R"([{"$ref": 9}])",
        R"([{"$array": "String", "$id": 1, "items": []}, {"$array": "String", "$id": 1, "items": []}])",
        R"({"$vector3": [1, 2]})",
        R"({"$float": "nan"})",
        R"({"$ref": 1})",
        R"(1e39)",
        R"({"nothing": true})",
        R"({"$class": "X", "members": [{"value": 1}]})",
    };
    for (const char* text : bad) EXPECT_THROW(FromJson(Json::parse(text)), JsonFormError) << text;

    Json deep = nullptr;
    // Wraps a null in 100 lists, which is deeper than the default limit of FromJson. The limit
    // must end in an error and not in an exhausted stack.
    for (int i = 0; i < 100; ++i) deep = Json::array({deep});
    EXPECT_THROW(FromJson(deep), JsonFormError);
}

TEST(RecordJsonTest, ListsRecordsWithOffsets) {
    const auto vectors = engine::nrbf::test::TestVectors();
    const Json records = RecordsToJson(vectors[0].bytes);  // the mixed object array
    ASSERT_TRUE(records.is_array());
    EXPECT_EQ(records.front()["record"], "SerializationHeader");
    EXPECT_EQ(records.back()["record"], "MessageEnd");
    // The end record is a single byte, so it starts at the last position of the stream.
    EXPECT_EQ(records.back()["offset"], vectors[0].bytes.size() - 1);
    const Json& array = records[1];
    EXPECT_EQ(array["record"], "ArraySingleObject");
    // The header takes 17 bytes: one for the record type and four 32-bit integers. The array
    // record adds 9 more, for its type, id and length, which puts the first item at 26.
    EXPECT_EQ(array["offset"], 17);
    EXPECT_EQ(array["items"][0], Json({{"offset", 26},
                                       {"record", "MemberPrimitiveTyped"},
                                       {"primitive", "Int32"},
                                       {"value", 42}}));
    EXPECT_EQ(array["items"][4]["count"], 3);
    // Records that follow the array stand beside it in the outer list, while those that fill its
    // slots are nested under its items.
    EXPECT_EQ(records[2]["record"], "BinaryLibrary");
    EXPECT_EQ(records[3]["values"], Json::array({5}));
}

}  // namespace
}  // namespace tools::nrbf
