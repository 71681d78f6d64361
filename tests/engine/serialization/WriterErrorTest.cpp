// Graphs the format cannot hold are a WriteError, never a stream the reader would refuse.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/serialization/Array.h"
#include "engine/serialization/ClassInstance.h"
#include "engine/serialization/FormatError.h"
#include "engine/serialization/Reader.h"
#include "engine/serialization/Writer.h"
#include "tests/engine/serialization/TestVectors.h"

namespace engine::nrbf {
namespace {

// Declared type and value are given separately, so a case can pair a type with a value it does not
// admit. The graph around them is one instance of Demo.C with the single member m, which leaves
// that pair as the thing under test.
Value WithMember(DeclaredType type, Value value) {
    auto layout = std::make_shared<ClassLayout>();
    layout->name = "Demo.C";
    layout->library = test::kLibrary;
    layout->members = {{"m", std::move(type)}};
    return Value(ClassInstance::Make(layout, {std::move(value)}));
}

// One graph the writer must turn down. The graph comes from a function, not a stored Value, so it
// is built inside the running test and not while the table is set up at program start.
struct Misfit {
    const char* name;
    std::function<Value()> make;
};

// GoogleTest finds this overload by argument lookup when it prints a parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const Misfit& misfit, std::ostream* out) {
    *out << misfit.name;
}

const Misfit kMisfits[] = {
    {"null_root", [] { return Value(); }},
    {"int_in_a_float_member",
     [] { return WithMember(DeclaredType::Primitive(PrimitiveType::Single), 1); }},
    {"null_in_a_primitive_member",
     [] { return WithMember(DeclaredType::Primitive(PrimitiveType::Int32), {}); }},
    {"int_in_a_string_member", [] { return WithMember(DeclaredType::String(), 1); }},
    {"int_array_in_an_object_array_member",
     [] {
         // The array has no items, so nothing but its element type can clash with the object array
         // the member declares.
         return WithMember(DeclaredType::ObjectArray(),
                           Array::Make(DeclaredType::Primitive(PrimitiveType::Int32)));
     }},
    {"object_array_in_a_string_array_member",
     [] { return WithMember(DeclaredType::StringArray(), Array::Objects({})); }},
    {"float_array_in_an_int_array_member",
     [] {
         return WithMember(DeclaredType::PrimitiveArray(PrimitiveType::Int32),
                           Array::Make(DeclaredType::Primitive(PrimitiveType::Single)));
     }},
    {"string_in_a_class_member",
     [] { return WithMember(DeclaredType::Class("Demo.Item", test::kLibrary), "x"); }},
    {"double_member", [] { return WithMember(DeclaredType::Primitive(PrimitiveType::Double), 1); }},
    {"class_type_without_library",
     [] { return WithMember(DeclaredType::Class("Demo.Item", ""), {}); }},
    {"double_array",
     [] { return Value(Array::Make(DeclaredType::Primitive(PrimitiveType::Double))); }},
    {"null_in_a_primitive_array",
     [] {
         // The braces give two items, 1 and an empty Value. The first fits Int32, so the clash
         // sits at index 1 and a check of the first item alone would miss it.
         return Value(Array::Make(DeclaredType::Primitive(PrimitiveType::Int32), {1, {}}));
     }},
    {"int_in_a_string_array", [] { return Value(Array::Strings({1})); }},
    {"invalid_utf8_string", [] { return Value(Array::Objects({"\xC3\x28"})); }},
    {"invalid_utf8_class_name",
     [] { return Value(ClassInstance::Make("Demo.\xFF", test::kLibrary, {})); }},
    {"nameless_class", [] { return Value(ClassInstance::Make("", test::kLibrary, {})); }},
    {"member_named_twice",
     [] {
         // Both values fit their member; the repeated name is the one thing wrong.
         return Value(ClassInstance::Make("Demo.D", test::kLibrary, {{"a", 1}, {"a", 2}}));
     }},
    {"fewer_values_than_members",
     [] {
         // The layout still lists its members after the values are cleared, so the two lists no
         // longer have the same length.
         auto instance = test::Item(1);
         instance->values.clear();
         return Value(instance);
     }},
    {"back_reference_to_a_freed_object",
     [] { return Value(Array::Objects({Value::BackReference(Array::Objects({}))})); }},
    {"struct_containing_itself_inline",
     [] {
         // The layout names Demo.Loop as the type of its own member, so writing the value in place
         // would need the same value inside it again, without end.
         auto layout = std::make_shared<ClassLayout>();
         layout->name = "Demo.Loop";
         layout->library = test::kLibrary;
         layout->members = {{"next", DeclaredType::Class("Demo.Loop", test::kLibrary)}};
         // The instance has to exist before anything can refer to it, so it starts with a null
         // member that the next line replaces.
         auto loop = ClassInstance::Make(layout, {{}}, true);
         // A back reference does not keep its target alive. An owning pointer here would close a
         // cycle and the instance would never be freed.
         loop->values[0] = Value::BackReference(loop);
         // Held through an object slot, so that the root keeps it alive.
         return Value(Array::Objects({loop}));
     }},
};

class WriterErrorTest : public ::testing::TestWithParam<Misfit> {};

TEST_P(WriterErrorTest, IsAWriteError) {
    // Built outside the EXPECT_THROW, so an exception from the construction fails the test and
    // cannot pass for the writer's refusal.
    const Value value = GetParam().make();
    EXPECT_THROW(Write(value), WriteError);
}

// GoogleTest accepts letters, digits and underscores in these suffixes and wants them unique,
// which is why the case names are written as they are.
INSTANTIATE_TEST_SUITE_P(Graphs, WriterErrorTest, ::testing::ValuesIn(kMisfits),
                         [](const auto& info) { return std::string(info.param.name); });

// The writer keeps every bound the reader keeps: the largest graph within one is written and read
// back, one step beyond it is refused by the writer, and the reader refuses that very stream when a
// writer without the bound makes it.
struct Bound {
    const char* name;
    // Lowers one limit and leaves the others at their defaults, so a refusal one step past the
    // bound comes from that limit.
    void (*tighten)(Limits& limits);
    // The size is counted in the unit of the limit, not in items: a maker whose graph has fixed
    // overhead subtracts it, so size 10 uses exactly 10 of the bound.
    std::function<Value(int size)> make;
    // The last size that must still pass; the test also builds this size plus one, which must
    // fail.
    int largest;
};

// The names m0, m1 and so on are distinct, because a repeated name is refused for its own reason
// and would hide the member limit.
Value Members(int count) {
    std::vector<std::pair<std::string, Value>> members;
    for (int i = 0; i < count; ++i) members.emplace_back("m" + std::to_string(i), i);
    return Value(ClassInstance::Make("Demo.Wide", test::kLibrary, std::move(members)));
}

// The count must not be negative, since the cast to size_t would turn it into a huge length. The
// callers below keep to that: the smallest they pass is 1.
Value Ints(int count) {
    return Value(Array::Make(DeclaredType::Primitive(PrimitiveType::Int32),
                             std::vector<Value>(static_cast<std::size_t>(count), Value(1))));
}

const Bound kBounds[] = {
    {"array_items", [](Limits& l) { l.maxArrayLength = 10; }, Ints, 10},
    {"string_bytes", [](Limits& l) { l.maxStringLength = 10; },
     [](int n) { return Value(Array::Objects({std::string(static_cast<std::size_t>(n), 'x')})); },
     10},
    {"members", [](Limits& l) { l.maxMembers = 10; }, Members, 10},
    {"records", [](Limits& l) { l.maxRecords = 10; },
     // Header, array, items, end: a string record per item.
     [](int n) {
         // For n = 10 this gives 7 strings: header, array, 7 string records and end make 10
         // records. For n = 11 there are 8 strings and 11 records.
         return Value(Array::Objects(std::vector<Value>(static_cast<std::size_t>(n - 3), "s")));
     },
     10},
    {"elements", [](Limits& l) { l.maxElements = 10; },
     [](int n) {
         // The outer array's two slots count as well: for n = 10 the sum is 2 + 7 + 1 = 10. No
         // single array comes near the bound, so it takes a running total over the whole graph to
         // notice n = 11.
         return Value(Array::Objects({Ints(n - 3), Ints(1)}));
     },
     10},
    {"text_bytes", [](Limits& l) { l.maxTextBytes = 10; },
     [](int n) {
         // For n = 10 the texts are 6 and 4 bytes long, 10 together. At n = 11 the longer one has
         // 7 bytes, so the total goes over while each string stays short.
         return Value(Array::Objects({std::string(static_cast<std::size_t>(n - 4), 'a'), "bbbb"}));
     },
     10},
};

void PrintTo(const Bound& bound, std::ostream* out) {
    *out << bound.name;
}

class WriterBoundTest : public ::testing::TestWithParam<Bound> {};

TEST_P(WriterBoundTest, TheWriterRefusesWhatTheReaderWouldRefuse) {
    const Bound& bound = GetParam();
    WriteOptions tight;
    bound.tighten(tight.limits);
    ReadOptions reading;
    // Reader and writer get the same limits, so a difference in the outcome can come only from how
    // each of them counts.
    reading.limits = tight.limits;
    const Value largest = bound.make(bound.largest);
    // The largest graph has to survive the round trip with equal content; a writer that counted
    // one too many would throw here.
    EXPECT_EQ(Read(Write(largest, tight), reading), largest);

    const Value beyond = bound.make(bound.largest + 1);
    EXPECT_THROW(Write(beyond, tight), WriteError);
    try {
        // Write gets no options here, so the default limits apply and let this small graph
        // through. The tight limits are then the reader's alone.
        Read(Write(beyond), reading);
        // Reached only if Read returns normally, which means the two sides disagree about the
        // bound.
        ADD_FAILURE() << "the reader took what its writer refuses";
    } catch (const FormatError& error) {
        // The code is checked too, so a stream refused as malformed does not count as a limit that
        // was kept.
        EXPECT_EQ(error.Code(), FormatErrorCode::LimitExceeded);
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, WriterBoundTest, ::testing::ValuesIn(kBounds),
                         [](const auto& info) { return std::string(info.param.name); });

// The default bounds, at the sizes that once made streams the reader refused.
TEST(WriterDefaultBoundsTest, GraphsBeyondTheReadersDefaultsAreNotWritten) {
    EXPECT_THROW(Write(Ints(2'000'000)), WriteError);
    // 2 << 20 is 2,097,152 bytes in one string. The array around it has a single item, so its
    // length plays no part.
    EXPECT_THROW(Write(Value(Array::Objects({std::string(std::size_t{2} << 20, 'x')}))),
                 WriteError);
    EXPECT_THROW(Write(Members(5'000)), WriteError);
}

}  // namespace
}  // namespace engine::nrbf
