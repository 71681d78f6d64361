/*
 * Checks how a codec describes a class for the save format: its name, its library, and the
 * declared type of each field in order. It also checks how a library's full name is cut down to
 * its simple name.
 */
#include "framework/saving/ClassCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialization/Surrogates.h"
#include "tests/framework/saving/SaveFixture.h"

namespace {

using engine::nrbf::DeclaredType;
using engine::nrbf::MemberInfo;
using engine::nrbf::PrimitiveType;
using tarnwick::Runtime::GameData::Saving::ClassCodec;
using tarnwick::Runtime::GameData::Saving::LibrarySimpleName;

constexpr const char* kEngine = "engine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

TEST(ClassCodec, DeclaresEachFieldAsFilesDeclareItsType) {
    const ClassCodec codec = ClassCodec::For<saving_test::Progress>(engine::nrbf::Surrogates{});
    EXPECT_EQ(codec.layout->name, "tests.Saving.Progress");
    EXPECT_EQ(codec.layout->library,
              "tests, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    EXPECT_EQ(codec.librarySimpleName, "tests");
    // Vectors compare in order, so this is also the field order. Primitives carry their own type,
    // engine structs name their class and library, and the field that can hold anything is
    // declared as a plain object.
    const std::vector<MemberInfo> expected = {
        {"level", DeclaredType::Primitive(PrimitiveType::Int32)},
        {"haptics", DeclaredType::Primitive(PrimitiveType::Boolean)},
        {"volume", DeclaredType::Primitive(PrimitiveType::Single)},
        {"name", DeclaredType::String()},
        {"spot", DeclaredType::Class("engine.Vector3", kEngine)},
        {"turn", DeclaredType::Class("engine.Quaternion", kEngine)},
        {"tags", DeclaredType::StringArray()},
        {"extra", DeclaredType::Object()},
    };
    EXPECT_EQ(codec.layout->members, expected);
}

TEST(ClassCodec, LibrarySimpleNameIsThePartBeforeTheVersion) {
    EXPECT_EQ(LibrarySimpleName(kEngine), "engine");
    // Without a comma the whole name is kept, dots included.
    EXPECT_EQ(LibrarySimpleName("tarnwick.Runtime"), "tarnwick.Runtime");
    // The space before the comma is dropped too.
    EXPECT_EQ(LibrarySimpleName("lib , Version=1.0.0.0"), "lib");
    EXPECT_EQ(LibrarySimpleName(""), "");
}

}  // namespace
