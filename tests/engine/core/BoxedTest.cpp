/*
 * Tests a value holder that carries one of a fixed set of kinds and gives it back only as that
 * kind. Scalars are compared by value, while arrays and instances are held by shared pointer and
 * compared by identity, so copies of a box see each other's changes. The small types at the top
 * cover the ways a class can be marked for boxing: by a static name member, by a traits
 * specialization, or not at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Boxed.h"
#include "engine/core/Errors.h"

using engine::Boxed;

namespace {

struct Entry {
    static constexpr std::string_view kSerializableName = "game.Entry";
    std::string key;
};
// Marked like Entry but never boxed: it is the wrong type to ask for in the instance checks.
struct Other {
    static constexpr std::string_view kSerializableName = "game.Other";
};
struct Unmarked {};
struct Foreign {};

}  // namespace

// The specialization has to stand outside the unnamed namespace, in one that encloses engine, and
// before the first use of the trait for this type.
template <>
struct engine::SerializableTraits<Foreign> {
    static constexpr std::string_view Name() { return "lib.Foreign"; }
};

namespace {

static_assert(engine::MarkedSerializable<Entry>);
static_assert(engine::MarkedSerializable<Foreign>);
static_assert(!engine::MarkedSerializable<Unmarked>);
// A double is refused at compile time rather than narrowed to float.
static_assert(!engine::Boxable<double>);

TEST(Boxed, HoldsEachKindAndReadsBackOnlyThatKind) {
    struct Case {
        const char* name;
        Boxed value;
        Boxed::Kind kind;
        std::string typeName;
    };
    const Case cases[] = {
        {"Empty", Boxed(), Boxed::Kind::Empty, "empty"},
        {"Bool", Boxed(true), Boxed::Kind::Bool, "bool"},
        {"Int", Boxed(-4), Boxed::Kind::Int32, "int32"},
        {"Float", Boxed(0.5f), Boxed::Kind::Float, "float"},
        {"String", Boxed("text"), Boxed::Kind::String, "string"},
        {"Vector", Boxed(engine::Vector3(1, 2, 3)), Boxed::Kind::Vector3, "vector3"},
        {"Quaternion", Boxed(engine::Quaternion(1, 0, 0, 0)), Boxed::Kind::Quaternion,
         "quaternion"},
        {"Color", Boxed(engine::Color(1, 0, 0, 1)), Boxed::Kind::Color, "color"},
        {"Objects", Boxed(engine::BoxedArray{Boxed(1)}), Boxed::Kind::ObjectArray, "object array"},
        {"Strings", Boxed(engine::StringArray{"a"}), Boxed::Kind::StringArray, "string array"},
        {"Instance", Boxed(std::make_shared<Entry>()), Boxed::Kind::Instance, "game.Entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.GetKind(), c.kind);
        EXPECT_EQ(c.value.TypeName(), c.typeName);
        EXPECT_EQ(c.value.Is<std::int32_t>(), c.kind == Boxed::Kind::Int32);
        // Nothing is converted on reading, so even the int32 box and the empty one throw when read
        // as float.
        if (c.kind != Boxed::Kind::Float) {
            EXPECT_THROW(c.value.As<float>(), engine::InvalidCastError);
        }
    }
    EXPECT_EQ(Boxed(-4).As<std::int32_t>(), -4);
    EXPECT_EQ(Boxed("text").As<std::string>(), "text");
}

TEST(Boxed, AWrongReadNamesBothKinds) {
    try {
        (void)Boxed(2).As<float>();
        FAIL() << "no error";
    } catch (const engine::InvalidCastError& e) {
        EXPECT_STREQ(e.what(), "cannot read a boxed int32 as float");
    }
}

TEST(Boxed, ArraysAndInstancesAreSharedByCopiesAndComparedByIdentity) {
    Boxed array(engine::BoxedArray{Boxed(1), Boxed("a")});
    Boxed copy = array;
    // The push goes through the copy but reaches the one array that both boxes hold, so the
    // original then has three elements.
    copy.Share<engine::BoxedArray>()->push_back(Boxed());
    EXPECT_EQ(array.As<engine::BoxedArray>().size(), 3u);
    EXPECT_EQ(copy, array);
    // Equal contents in a separately made array do not make the boxes equal.
    EXPECT_NE(array, Boxed(engine::BoxedArray{Boxed(1), Boxed("a"), Boxed()}));

    auto entry = std::make_shared<Entry>(Entry{"k"});
    Boxed boxed(entry);
    EXPECT_EQ(boxed.Share<Entry>(), entry);
    EXPECT_EQ(boxed.As<Entry>().key, "k");
    EXPECT_EQ(boxed, Boxed(entry));
    // From puts the entry into a new instance, so the same key is not enough for equality.
    EXPECT_NE(boxed, Boxed::From(Entry{"k"}));
    EXPECT_FALSE(boxed.Is<Other>());
    EXPECT_THROW(boxed.Share<Other>(), engine::InvalidCastError);
    EXPECT_EQ(Boxed(std::make_shared<Foreign>()).TypeName(), "lib.Foreign");
}

// A null pointer is not kept as an instance or array kind but becomes the empty value. Sharing
// from an empty box then gives null instead of throwing.
TEST(Boxed, NullReferencesAreTheEmptyValue) {
    EXPECT_TRUE(Boxed(std::shared_ptr<Entry>()).IsEmpty());
    EXPECT_TRUE(Boxed(std::shared_ptr<engine::BoxedArray>()).IsEmpty());
    EXPECT_EQ(Boxed(nullptr), Boxed());
    EXPECT_EQ(Boxed().Share<Entry>(), nullptr);
}

// The kind is part of the value, so 1, 1.0f and true all differ. NaN equals itself here, unlike
// with the float operator, so a box always equals its own copy.
TEST(Boxed, ScalarsCompareByValueWithNaNEqualToItself) {
    EXPECT_EQ(Boxed(1.5f), Boxed(1.5f));
    EXPECT_EQ(Boxed(std::nanf("")), Boxed(std::nanf("")));
    EXPECT_NE(Boxed(1), Boxed(1.0f));
    EXPECT_NE(Boxed(true), Boxed(1));
    EXPECT_EQ(Boxed("a"), Boxed(std::string("a")));
    EXPECT_EQ(Boxed(engine::StringArray{"a"}).As<engine::StringArray>(),
              (engine::StringArray{"a"}));
}

}  // namespace
