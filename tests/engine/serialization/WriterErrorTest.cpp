// Graphs the format cannot hold are a WriteError, never a stream the reader would refuse.
#include <gtest/gtest.h>

#include <functional>

#include "engine/serialization/Array.h"
#include "engine/serialization/ClassInstance.h"
#include "engine/serialization/FormatError.h"
#include "engine/serialization/Writer.h"
#include "tests/engine/serialization/TestVectors.h"

namespace engine::nrbf {
namespace {

// Builds the smallest graph that can hold a mismatch: one instance of "Demo.C" whose single member
// "m" is declared as `type` but holds `value`. The pair is not compared here, so a mismatch
// travels on to Write.
Value WithMember(DeclaredType type, Value value) {
    auto layout = std::make_shared<ClassLayout>();
    layout->name = "Demo.C";
    layout->library = test::kLibrary;
    layout->members = {{"m", std::move(type)}};
    return Value(ClassInstance::Make(layout, {std::move(value)}));
}

// One row of the table. `make` is a function rather than a finished Value, so each graph is built
// inside the test that uses it and not during static initialisation.
struct Misfit {
    const char* name;
    std::function<Value()> make;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const Misfit& misfit, std::ostream* out) {
    *out << misfit.name;
}

// The names become the last part of the test names, so each must be unique and use just letters,
// digits and underscores.
const Misfit kMisfits[] = {
    {"null_root", [] { return Value(); }},
    {"int_in_a_float_member",
     [] { return WithMember(DeclaredType::Primitive(PrimitiveType::Single), 1); }},
    {"null_in_a_primitive_member",
     [] { return WithMember(DeclaredType::Primitive(PrimitiveType::Int32), {}); }},
    {"int_in_a_string_member", [] { return WithMember(DeclaredType::String(), 1); }},
    {"int_array_in_an_object_array_member",
     [] {
         // Both sides are arrays here; it is the element type alone that does not match the
         // declaration.
         return WithMember(DeclaredType::ObjectArray(),
                           Array::Make(DeclaredType::Primitive(PrimitiveType::Int32)));
     }},
    {"object_array_in_a_string_array_member",
     [] { return WithMember(DeclaredType::StringArray(), Array::Objects({})); }},
    {"float_array_in_an_int_array_member",
     [] {
         // Both are primitive arrays, so a check that stops at "array of primitives" would let
         // this one through.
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
         // The first element fits and the second is null, so the elements after the first have to
         // be checked too.
         return Value(Array::Make(DeclaredType::Primitive(PrimitiveType::Int32), {1, {}}));
     }},
    {"int_in_a_string_array", [] { return Value(Array::Strings({1})); }},
    {"invalid_utf8_string", [] { return Value(Array::Objects({"\xC3\x28"})); }},
    {"invalid_utf8_class_name",
     [] { return Value(ClassInstance::Make("Demo.\xFF", test::kLibrary, {})); }},
    {"nameless_class", [] { return Value(ClassInstance::Make("", test::kLibrary, {})); }},
    {"member_named_twice",
     [] {
         // The two values differ, but the repeated name "a" is what makes the class unwritable.
         return Value(ClassInstance::Make("Demo.D", test::kLibrary, {{"a", 1}, {"a", 2}}));
     }},
    {"fewer_values_than_members",
     [] {
         // Starts from a complete item and empties just its values; the layout still lists the
         // members, so the two no longer agree in length.
         auto instance = test::Item(1);
         instance->values.clear();
         return Value(instance);
     }},
    {"back_reference_to_a_freed_object",
     [] { return Value(Array::Objects({Value::BackReference(Array::Objects({}))})); }},
    {"struct_containing_itself_inline",
     [] {
         auto layout = std::make_shared<ClassLayout>();
         layout->name = "Demo.Loop";
         layout->library = test::kLibrary;
         layout->members = {{"next", DeclaredType::Class("Demo.Loop", test::kLibrary)}};
         // The instance is first made with a null in its one slot, because the back reference to
         // it can be created only once it exists.
         auto loop = ClassInstance::Make(layout, {{}}, true);
         loop->values[0] = Value::BackReference(loop);
         // Held through an object slot, so that the root keeps it alive.
         return Value(Array::Objects({loop}));
     }},
};

// Each row of kMisfits becomes one test of this suite.
class WriterErrorTest : public ::testing::TestWithParam<Misfit> {};

// The graph is built before EXPECT_THROW, so an exception thrown while building it fails the test
// instead of passing for the expected WriteError.
TEST_P(WriterErrorTest, IsAWriteError) {
    const Value value = GetParam().make();
    EXPECT_THROW(Write(value), WriteError);
}

INSTANTIATE_TEST_SUITE_P(Graphs, WriterErrorTest, ::testing::ValuesIn(kMisfits),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::nrbf
