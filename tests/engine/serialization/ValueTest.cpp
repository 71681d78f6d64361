/*
 * Exercises the in-memory value model directly, with no stream written or read. Values are built
 * from scalars, arrays and class instances, then checked for kind, equality, object lifetime and
 * the declared type derived from them. Arrays and instances are held through shared pointers, so a
 * change made through one handle shows in every value that refers to the same object. Cycles
 * therefore need back references, which either the test places by hand or MarkBackReferences puts
 * in place of strong ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/serialization/Array.h"
#include "engine/serialization/ClassInstance.h"
#include "engine/serialization/FormatError.h"
#include "engine/serialization/Surrogates.h"
#include "engine/serialization/internal/BackReferences.h"
#include "tests/engine/serialization/TestVectors.h"

namespace engine::nrbf {
namespace {

TEST(ValueTest, HoldsEachKindAndRefusesTheOthers) {
    EXPECT_TRUE(Value().IsNull());
    EXPECT_EQ(Value(true).AsBool(), true);
    EXPECT_EQ(Value(-3).AsInt32(), -3);
    EXPECT_EQ(Value(2.5f).AsFloat(), 2.5f);
    EXPECT_EQ(Value("abc").AsString(), "abc");
    EXPECT_EQ(Value(Vector3Value{1, 2, 3}).AsVector3().z, 3);
    EXPECT_EQ(Value(QuaternionValue{}).AsQuaternion().w, 1);
    EXPECT_EQ(Value(Array::Objects({})).Kind(), ValueKind::Array);
    EXPECT_EQ(Value(test::Item(1)).Kind(), ValueKind::Class);
    // An empty pointer becomes the null value, not a value of kind Array with nothing behind it.
    EXPECT_TRUE(Value(std::shared_ptr<Array>()).IsNull());

    // Accessors never convert: the integer 1 is not readable as a float, nor the text "1" as an
    // integer. Null throws as well instead of giving an empty pointer.
    EXPECT_THROW(Value(1).AsFloat(), ValueKindError);
    EXPECT_THROW(Value(1.0f).AsInt32(), ValueKindError);
    EXPECT_THROW(Value("1").AsInt32(), ValueKindError);
    EXPECT_THROW(Value().AsClass(), ValueKindError);
    EXPECT_THROW(Value(test::Item(1)).AsArray(), ValueKindError);
}

TEST(ValueTest, EqualityIsDeepAndComparesFloatsBitForBit) {
    EXPECT_EQ(Value(Array::Objects({1, "a", test::Item(2)})),
              Value(Array::Objects({1, "a", test::Item(2)})));
    EXPECT_NE(Value(Array::Objects({1})), Value(Array::Strings({})));
    EXPECT_NE(Value(test::Item(1)), Value(test::Item(2)));
    EXPECT_NE(Value(1), Value(1.0f));
    // Ordinary float comparison would give the opposite answer in both checks: NaN differs from
    // itself, and 0.0f equals -0.0f.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Value(nan), Value(nan));
    EXPECT_NE(Value(0.0f), Value(-0.0f));
    // Class, member and number all match here, so the value-type flag alone makes the two unequal.
    auto structItem = test::Item(1);
    structItem->isValueType = true;
    EXPECT_NE(Value(structItem), Value(test::Item(1)));
}

TEST(ValueTest, CyclesCompareAsTheirUnfolding) {
    // The slot starts as null because the array must exist before a back reference to it can be
    // made. Both arrays unfold to [1, [1, [1, ...]]], and the comparison has to end despite that.
    auto a = Array::Objects({1, {}});
    a->items[1] = Value::BackReference(a);
    auto b = Array::Objects({1, {}});
    b->items[1] = Value::BackReference(b);
    EXPECT_EQ(Value(a), Value(b));
    b->items[0] = 2;
    EXPECT_NE(Value(a), Value(b));
}

TEST(ValueTest, BackReferenceReadsAsItsObjectWhileTheGraphLives) {
    std::weak_ptr<Array> observer;
    {
        auto array = Array::Objects({{}});
        array->items[0] = Value::BackReference(array);
        observer = array;
        EXPECT_TRUE(array->items[0].IsBackReference());
        EXPECT_EQ(array->items[0].AsArray(), array);
        EXPECT_EQ(array->items[0].Identity(), array.get());
    }
    EXPECT_TRUE(observer.expired());  // the cycle did not keep the array alive
}

TEST(ValueTest, MarkBackReferencesBreaksStrongCyclesOnly) {
    std::weak_ptr<ClassInstance> observer;
    {
        auto parent = ClassInstance::Make("Demo.Node", test::kLibrary,
                                          {{"child", Value()}, {"peer", Value()}});
        auto child = ClassInstance::Make("Demo.Node", test::kLibrary,
                                         {{"child", Value()}, {"peer", Value()}});
        parent->values[0] = Value(child);
        parent->values[1] = Value(child);  // shared, not a cycle
        child->values[1] = Value(parent);  // the cycle
        observer = parent;
        // The root shares these nodes, so marking through it changes the slot seen through child.
        // Of the three references between the nodes, only the one leading back to parent is
        // converted, hence 1; a second pass finds no strong cycle left and returns 0.
        Value root(parent);
        EXPECT_EQ(MarkBackReferences(root), 1);
        EXPECT_TRUE(child->values[1].IsBackReference());
        EXPECT_FALSE(parent->values[1].IsBackReference());
        EXPECT_EQ(MarkBackReferences(root), 0);
    }
    EXPECT_TRUE(observer.expired());
}

TEST(ValueTest, DeclaredTypesFollowTheValue) {
    EXPECT_EQ(DeclaredTypeFor(true), DeclaredType::Primitive(PrimitiveType::Boolean));
    EXPECT_EQ(DeclaredTypeFor(1), DeclaredType::Primitive(PrimitiveType::Int32));
    EXPECT_EQ(DeclaredTypeFor(1.0f), DeclaredType::Primitive(PrimitiveType::Single));
    EXPECT_EQ(DeclaredTypeFor("a"), DeclaredType::String());
    // Null and Vector3Value have no declared type of their own here, so both fall back to Object.
    EXPECT_EQ(DeclaredTypeFor({}), DeclaredType::Object());
    EXPECT_EQ(DeclaredTypeFor(Vector3Value{}), DeclaredType::Object());
    // An array's type follows its element type, not its contents, so empty arrays are still told
    // apart.
    EXPECT_EQ(DeclaredTypeFor(Array::Objects({})), DeclaredType::ObjectArray());
    EXPECT_EQ(DeclaredTypeFor(Array::Strings({})), DeclaredType::StringArray());
    EXPECT_EQ(DeclaredTypeFor(Array::Make(DeclaredType::Primitive(PrimitiveType::Single))),
              DeclaredType::PrimitiveArray(PrimitiveType::Single));
    EXPECT_EQ(DeclaredTypeFor(test::Item(1)), DeclaredType::Class("Demo.Item", test::kLibrary));
    // With an empty library name the class is declared as a system class.
    EXPECT_EQ(DeclaredTypeFor(ClassInstance::Make("System.Object", "", {})),
              DeclaredType::SystemClass("System.Object"));
}

TEST(ValueTest, MembersAreFoundByName) {
    const auto entry = ClassInstance::Make("Demo.E", test::kLibrary, {{"key", "k"}, {"value", 3}});
    // Find returns a pointer, null for an unknown name, so this must stop the test before the next
    // line dereferences it.
    ASSERT_NE(entry->Find("value"), nullptr);
    EXPECT_EQ(entry->Find("value")->AsInt32(), 3);
    EXPECT_EQ(entry->Find("missing"), nullptr);
    EXPECT_EQ(LibraryName("tarnwick.Runtime"),
              "tarnwick.Runtime, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
}

}  // namespace
}  // namespace engine::nrbf
