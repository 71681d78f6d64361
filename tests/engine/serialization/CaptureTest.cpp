// Streams the reference writer wrote (tests/data/nrbf, see the README there): each decodes to the
// graph it holds, and our writer lays the same graph out byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/serialization/Array.h"
#include "engine/serialization/ClassInstance.h"
#include "engine/serialization/Reader.h"
#include "engine/serialization/Writer.h"
#include "tests/engine/serialization/ReadErrors.h"

namespace engine::nrbf {
namespace {

// Written into the streams as the library of the fixture types, so it must match the captures to
// the letter for the byte comparisons to hold.
const std::string kFixtures =
    "FixtureGenerator, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Gives nullopt when the file cannot be opened, which keeps a missing capture apart from an empty
// one. Binary mode matters where text mode would translate line endings.
std::optional<std::vector<std::uint8_t>> LoadCapture(const std::string& name) {
    std::ifstream in(std::filesystem::path(TOWER_NRBF_CAPTURES) / name, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A macro because ASSERT_TRUE has to return from the test body itself, which must be void. The
// loaded optional stays in the caller's scope since var only refers to its contents, and its name
// is built from var so that one test can load two captures.
#define LOAD_CAPTURE(var, name)                                                             \
    const auto var##Loaded = LoadCapture(name);                                             \
    ASSERT_TRUE(var##Loaded) << "capture " << name << " missing from " TOWER_NRBF_CAPTURES; \
    const std::vector<std::uint8_t>& var = *var##Loaded

// The parameterised tests share one body for all captures, so the captures without a cycle are
// read with this option as well.
ReadOptions AllowingCycles() {
    ReadOptions options;
    options.allowCycles = true;
    return options;
}

// Values are matched to members by position: Name, Number, Next. Each call makes a new layout, so
// instances meant to share one must be given the result of a single call.
std::shared_ptr<const ClassLayout> PayloadLayout() {
    auto layout = std::make_shared<ClassLayout>();
    layout->name = "Touki.Resources.RegisteredPayload";
    layout->library = kFixtures;
    layout->members = {
        {"Name", DeclaredType::String()},
        {"Number", DeclaredType::Primitive(PrimitiveType::Int32)},
        {"Next", DeclaredType::Class("Touki.Resources.RegisteredPayload", kFixtures)}};
    return layout;
}

// The final true marks the instance as a value type, as a struct stored inline is.
std::shared_ptr<ClassInstance> CallbackStruct(std::int32_t value) {
    return ClassInstance::Make("Touki.Resources.CallbackStruct", kFixtures, {{"Value", value}},
                               true);
}

// A plain function pointer is enough because the lambdas below capture nothing. Each graph is
// built only when a test asks for it, not while the table is initialised.
struct Capture {
    const char* file;
    Value (*expected)();
};

const Capture kCaptures[] = {
    {"cap_boxed_bool_true.bin", [] { return Value(true); }},
    {"cap_boxed_int32_42.bin", [] { return Value(42); }},
    {"cap_int32_array.bin",
     [] {
         return Value(Array::Make(DeclaredType::Primitive(PrimitiveType::Int32), {2, 3, 5, 7}));
     }},
    {"cap_string_array.bin",
     [] {
         // The empty braces stand for a null string between two real ones.
         return Value(Array::Strings({"first", {}, "third"}));
     }},
    {"cap_objarr_one_null.bin", [] { return Value(Array::Objects({Value()})); }},
    {"cap_objarr_nulls_enum.bin",
     [] {
         auto value = ClassInstance::Make("Telerik.Web.UI.RadFilterGroupOperation",
                                          "Telerik.Web.UI, Version=2013.1.403.35, Culture=neutral, "
                                          "PublicKeyToken=121fae78165ba3d4",
                                          {{"value__", 0}});
         // The two nulls put the enum at index 2, where a later test looks it up.
         return Value(Array::Objects({{}, {}, value}));
     }},
    {"cap_class_array.bin",
     [] {
         // Both elements use this one layout, matching a stream in which they come from one class
         // record.
         const auto layout = PayloadLayout();
         return Value(
             Array::Make(DeclaredType::Class("Touki.Resources.RegisteredPayload", kFixtures),
                         {ClassInstance::Make(layout, {"first", 1, {}}),
                          ClassInstance::Make(layout, {"second", 2, {}})}));
     }},
    {"cap_shared_ref.bin",
     [] {
         const auto shared = ClassInstance::Make(PayloadLayout(), {"shared", 17, {}});
         auto layout = std::make_shared<ClassLayout>();
         layout->name = "Touki.Resources.SharedReferencePayload";
         layout->library = kFixtures;
         const DeclaredType payload =
             DeclaredType::Class("Touki.Resources.RegisteredPayload", kFixtures);
         layout->members = {{"First", payload}, {"Second", payload}};
         // The same pointer fills both members, so the writer must put the object out once and
         // refer back to it the second time.
         return Value(ClassInstance::Make(layout, {shared, shared}));
     }},
    {"cap_cycle.bin",
     [] {
         const auto node = ClassInstance::Make(PayloadLayout(), {"cycle", 7, {}});
         // Slot 2 is Next in the payload layout. It is filled afterwards because the reference
         // needs a node that already exists.
         node->values[2] = Value::BackReference(node);
         // The graph owns itself only weakly; keep it alive through the returned value.
         return Value(node);
     }},
    {"cap_struct_field.bin",
     [] {
         auto layout = std::make_shared<ClassLayout>();
         layout->name = "Touki.Resources.CallbackStructContainer";
         layout->library = kFixtures;
         layout->members = {
             {"Value", DeclaredType::Class("Touki.Resources.CallbackStruct", kFixtures)}};
         return Value(ClassInstance::Make(layout, {CallbackStruct(42)}));
     }},
    {"cap_struct_array.bin",
     [] {
         return Value(Array::Make(DeclaredType::Class("Touki.Resources.CallbackStruct", kFixtures),
                                  {CallbackStruct(42), CallbackStruct(43)}));
     }},
    {"cap_zero_member_class.bin",
     [] {
         return Value(
             ClassInstance::Make("Touki.Resources.ObjectReferenceSingleton", kFixtures, {}));
     }},
};

// GoogleTest finds this by argument lookup and names the capture in failure messages, where it
// would otherwise dump the struct's raw bytes.
void PrintTo(const Capture& capture, std::ostream* out) {
    *out << capture.file;
}

class CaptureTest : public ::testing::TestWithParam<Capture> {};

TEST_P(CaptureTest, DecodesToItsGraph) {
    LOAD_CAPTURE(bytes, GetParam().file);
    EXPECT_EQ(Read(bytes, AllowingCycles()), GetParam().expected());
}

TEST_P(CaptureTest, WriterReproducesTheStreamExactly) {
    LOAD_CAPTURE(bytes, GetParam().file);
    EXPECT_EQ(Write(Read(bytes, AllowingCycles())), bytes);
    // The first check could pass thanks to details the reader carried over from the stream. This
    // one starts from a graph built by hand, so the writer must work out the layout from the graph
    // alone.
    EXPECT_EQ(Write(GetParam().expected()), bytes);
}

TEST_P(CaptureTest, EveryTruncationIsATruncatedError) {
    LOAD_CAPTURE(bytes, GetParam().file);
    // Runs from the empty prefix to one byte short of the whole; the full stream is left out
    // because it is valid.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const auto error = test::ReadError(std::span(bytes).first(length), AllowingCycles());
        ASSERT_TRUE(error) << "prefix of " << length << " bytes was accepted";
        EXPECT_EQ(error->Code(), FormatErrorCode::Truncated) << length << ": " << error->what();
        // An error may point at the end of the prefix, where the next byte was wanted, but not
        // beyond it.
        EXPECT_LE(error->Offset(), length);
    }
}

TEST_P(CaptureTest, TrailingByteIsRejected) {
    LOAD_CAPTURE(bytes, GetParam().file);
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0x0B);
    const auto error = test::ReadError(longer, AllowingCycles());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code(), FormatErrorCode::TrailingData);
    // The offset is that of the first surplus byte, which is the length of the valid stream.
    EXPECT_EQ(error->Offset(), bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Captures, CaptureTest, ::testing::ValuesIn(kCaptures),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             // Drops four characters at each end: "cap_cycle.bin" has 13, so 5 are
                             // kept from index 4, giving "cycle". The dot has to go because test
                             // names may hold only letters, digits and underscores, and the
                             // results must be unique.
                             name = name.substr(4, name.size() - 8);  // cap_X.bin -> X
                             return name;
                         });

TEST(CaptureDetailTest, SharedReferenceIsOneObject) {
    LOAD_CAPTURE(bytes, "cap_shared_ref.bin");
    // Read without allowing cycles: two members sharing an object form no loop, so neither is a
    // back reference.
    const auto root = Read(bytes).AsClass();
    EXPECT_EQ(root->Find("First")->Identity(), root->Find("Second")->Identity());
    EXPECT_FALSE(root->Find("First")->IsBackReference());
}

TEST(CaptureDetailTest, CycleIsAnErrorUnlessAllowed) {
    LOAD_CAPTURE(bytes, "cap_cycle.bin");
    const auto error = test::ReadError(bytes);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code(), FormatErrorCode::Cycle);
    // The reference takes five bytes, a record type and a 32-bit id, and the end record takes one,
    // which makes six.
    EXPECT_EQ(error->Offset(), bytes.size() - 6);  // the MemberReference just before the end

    // The root is kept in a variable because next refers into its object and the back reference
    // does not keep that object alive.
    const Value root = Read(bytes, AllowingCycles());
    const Value& next = *root.AsClass()->Find("Next");
    EXPECT_TRUE(next.IsBackReference());
    EXPECT_EQ(next.AsClass(), root.AsClass());
}

TEST(CaptureDetailTest, InlineStructsAreValueTypesAndBoxedEnumIsNot) {
    LOAD_CAPTURE(fieldBytes, "cap_struct_field.bin");
    EXPECT_TRUE(Read(fieldBytes).AsClass()->Find("Value")->AsClass()->isValueType);
    LOAD_CAPTURE(enumBytes, "cap_objarr_nulls_enum.bin");
    // A struct in an object slot is boxed: the stream gives it a positive id like any object.
    EXPECT_FALSE(Read(enumBytes).AsArray()->items[2].AsClass()->isValueType);
}

TEST(CaptureDetailTest, InstancesOfOneClassRecordShareTheirLayout) {
    LOAD_CAPTURE(bytes, "cap_class_array.bin");
    // Copies the items, since the array that was read may be gone once this statement ends.
    const auto items = Read(bytes).AsArray()->items;
    // Compares the layout pointers, so two equal but separate layouts would fail.
    EXPECT_EQ(items[0].AsClass()->layout, items[1].AsClass()->layout);
}

}  // namespace
}  // namespace engine::nrbf
