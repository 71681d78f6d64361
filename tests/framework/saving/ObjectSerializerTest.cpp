/*
 * Checks ObjectSerializer in both directions. Boxed graphs go through Serialize and back through
 * Deserialize, written bytes are compared with streams spelled out by StreamBytes, and streams
 * built with the lower-level engine::nrbf::Write are fed to Deserialize. The fixture gives each
 * test a new serializer and registers Progress and Tiny first, since instances of unregistered
 * classes are refused. Failures fall into three kinds: WriteError for graphs that cannot be
 * written, InvalidCastError for well-formed streams that fit no registered class or supported
 * value, and FormatError for broken bytes.
 */
#include "framework/saving/ObjectSerializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/serialization/Array.h"
#include "engine/serialization/ClassInstance.h"
#include "engine/serialization/FormatError.h"
#include "engine/serialization/Writer.h"
#include "tests/engine/serialization/StreamBytes.h"
#include "tests/framework/saving/SaveFixture.h"

namespace {

using engine::Boxed;
using engine::BoxedArray;
using engine::nrbf::test::StreamBytes;
using saving_test::Progress;
using saving_test::SameValue;
using tarnwick::Runtime::GameData::Saving::ObjectSerializer;
using tarnwick::Runtime::GameData::Saving::SerializedField;

struct Tiny {
    static constexpr std::string_view kSerializableName = "tests.Tiny";
    static constexpr std::string_view kSerializableLibrary = "tests";
    // The string is the member's name in the stream and the pointer says where its value lives.
    // Changing the string changes the file format; renaming the C++ member alone does not.
    static auto SerializedFields() { return std::tuple{SerializedField{"level", &Tiny::level}}; }
    std::int32_t level = 0;
};

// Another class under Tiny's name and library.
struct TinyImpostor {
    static constexpr std::string_view kSerializableName = "tests.Tiny";
    static constexpr std::string_view kSerializableLibrary = "tests";
    static auto SerializedFields() {
        return std::tuple{SerializedField{"level", &TinyImpostor::level}};
    }
    std::int32_t level = 0;
};

// Marked serializable, but never registered with the serializer.
struct Unregistered {
    static constexpr std::string_view kSerializableName = "tests.Unregistered";
};

constexpr const char* kEngine = "engine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// The stream carries this long form, although the classes above give just "tests" as their
// library.
constexpr const char* kTests = "tests, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

class ObjectSerializerTest : public testing::Test {
protected:
    ObjectSerializerTest() {
        serializer.Register<Progress>();
        serializer.Register<Tiny>();
    }

    std::vector<std::uint8_t> Bytes(const Boxed& graph) {
        std::vector<std::uint8_t> out;
        serializer.Serialize(graph, out);
        return out;
    }
    // The graph passes through real bytes, so what comes back shares no object with what went in.
    Boxed RoundTrip(const Boxed& graph) { return serializer.Deserialize(Bytes(graph)); }

    ObjectSerializer serializer;
};

// The floats are exact in binary, such as 0.25 and 3.5, so they can be compared without a
// tolerance. The empty tag tests an empty string between others, and extra tests a field whose
// type is known only at run time.
Boxed FullProgress() {
    auto progress = std::make_shared<Progress>();
    progress->level = 12;
    progress->haptics = true;
    progress->volume = 0.25f;
    progress->name = "tower";
    progress->spot = engine::Vector3(1, -2, 3.5f);
    progress->turn = engine::Quaternion(0.5f, 0.5f, -0.5f, 0.5f);
    progress->tags = {"a", "", "b"};
    progress->extra = Boxed(-7);
    return Boxed(progress);
}

TEST_F(ObjectSerializerTest, EveryKindOfValueComesBackAsItWent) {
    struct Case {
        const char* name;
        Boxed value;
    };
    // The object array has two empty boxes in a row because the format can fold neighbouring nulls
    // into one record with a count; a wrong count would shift the items after them. The last case
    // holds two instances of one class, where the second may refer back to the first one's class
    // description.
    const Case cases[] = {
        {"flag", Boxed(true)},
        {"integer", Boxed(-123456)},
        {"float", Boxed(-0.375f)},
        {"text", Boxed("héllo")},
        {"empty text", Boxed("")},
        {"vector", Boxed(engine::Vector3(1.5f, -2, 1e-7f))},
        {"quaternion", Boxed(engine::Quaternion(0.1f, 0.2f, 0.3f, 0.4f))},
        {"object array",
         Boxed(BoxedArray{Boxed(1), Boxed(), Boxed(), Boxed("x"), Boxed(false), Boxed(2.5f),
                          Boxed(engine::Vector3(1, 2, 3)), Boxed(BoxedArray{Boxed(4)})})},
        {"empty object array", Boxed(BoxedArray{})},
        {"string array", Boxed(engine::StringArray{"k1", "", "k3"})},
        {"class with every field kind", FullProgress()},
        {"instance inside an array", Boxed(BoxedArray{FullProgress(), FullProgress()})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Boxed back = RoundTrip(c.value);
        EXPECT_TRUE(SameValue(back, c.value)) << back.TypeName();
    }
}

TEST_F(ObjectSerializerTest, AClassRecordNamesItsClassLibraryAndMembers) {
    auto tiny = std::make_shared<Tiny>();
    tiny->level = 42;
    // The library is written first, under id 2, and the class record, under id 1, repeats that 2
    // after its member list to say where the class belongs. The value 42 follows as the content of
    // level.
    const std::vector<std::uint8_t> expected = StreamBytes()
                                                   .Header()
                                                   .U8(0x0C)
                                                   .I32(2)
                                                   .Lps(kTests)
                                                   .U8(0x05)
                                                   .I32(1)
                                                   .Lps("tests.Tiny")
                                                   .I32(1)
                                                   .Lps("level")
                                                   .Hex("00 08")
                                                   .I32(2)
                                                   .I32(42)
                                                   .End();
    EXPECT_EQ(Bytes(Boxed(tiny)), expected);
}

TEST_F(ObjectSerializerTest, VectorsAndQuaternionsTravelUnderTheEngineNames) {
    const std::vector<std::uint8_t> vector = StreamBytes()
                                                 .Header()
                                                 .U8(0x0C)
                                                 .I32(2)
                                                 .Lps(kEngine)
                                                 .U8(0x05)
                                                 .I32(1)
                                                 .Lps("engine.Vector3")
                                                 .I32(3)
                                                 .Lps("x")
                                                 .Lps("y")
                                                 .Lps("z")
                                                 .Hex("00 00 00 0B 0B 0B")
                                                 .I32(2)
                                                 .F32(1)
                                                 .F32(2)
                                                 .F32(3)
                                                 .End();
    // These bytes pin the stored class name, the library and the order x, y, z, so a change to the
    // C++ vector type cannot quietly alter the file format.
    EXPECT_EQ(Bytes(Boxed(engine::Vector3(1, 2, 3))), vector);

    // glm takes w first; the file takes x, y, z, w.
    const std::vector<std::uint8_t> quaternion = StreamBytes()
                                                     .Header()
                                                     .U8(0x0C)
                                                     .I32(2)
                                                     .Lps(kEngine)
                                                     .U8(0x05)
                                                     .I32(1)
                                                     .Lps("engine.Quaternion")
                                                     .I32(4)
                                                     .Lps("x")
                                                     .Lps("y")
                                                     .Lps("z")
                                                     .Lps("w")
                                                     .Hex("00 00 00 00 0B 0B 0B 0B")
                                                     .I32(2)
                                                     .F32(0.1f)
                                                     .F32(0.2f)
                                                     .F32(0.3f)
                                                     .F32(0.9f)
                                                     .End();
    // The 0.9 passed first is w and must come out last, after 0.1, 0.2 and 0.3. All four numbers
    // differ, so any swap shows.
    EXPECT_EQ(Bytes(Boxed(engine::Quaternion(0.9f, 0.1f, 0.2f, 0.3f))), quaternion);
}

TEST_F(ObjectSerializerTest, SharedArraysAndInstancesStayShared) {
    auto inner = std::make_shared<BoxedArray>(BoxedArray{Boxed(1)});
    auto tiny = std::make_shared<Tiny>();
    const Boxed graph(BoxedArray{Boxed(inner), Boxed(inner), Boxed(tiny), Boxed(tiny)});
    const Boxed back = RoundTrip(graph);
    const BoxedArray& items = back.As<BoxedArray>();
    ASSERT_EQ(items.size(), 4u);
    // Share gives the shared pointer, so this compares identity. Two separate arrays that each
    // hold 1 would fail here.
    EXPECT_EQ(items[0].Share<BoxedArray>(), items[1].Share<BoxedArray>());
    EXPECT_EQ(items[2].Share<Tiny>(), items[3].Share<Tiny>());
    // The restored array has to be a new object, not the one that was passed in.
    EXPECT_NE(items[0].Share<BoxedArray>(), inner);
}

// An array nested `levels` deep below the returned one, ending in `last` (or nothing).
Boxed Nested(int levels, Boxed last = Boxed()) {
    // The innermost array counts as the first level: Nested(1) is [], Nested(2) is [[]], and
    // Nested(1, x) is [x]. Any count below 1 gives the same result as 1, because the loop does not
    // run.
    Boxed value = last.IsEmpty() ? Boxed(BoxedArray{}) : Boxed(BoxedArray{last});
    for (int i = 1; i < levels; ++i) value = Boxed(BoxedArray{value});
    return value;
}

// One array met twice: right below the root, and at the end of a long arm. Whatever the
// serializer writes must read back, so the far place is the one that counts.
TEST_F(ObjectSerializerTest, AnObjectMetTwiceCountsAtItsDeepestPlace) {
    // The long arm has exactly depth arrays from the root down. For 64 that is the root, 61 from
    // Nested and the 2 of shared, while the short arm reaches shared at level 2 and ends at level
    // 3.
    const auto graph = [](int depth) {
        const Boxed shared = Nested(2);
        return Boxed(BoxedArray{shared, Nested(depth - 3, shared)});
    };
    const Boxed deepest = graph(64);
    EXPECT_TRUE(serializer.CanSerialize(deepest));
    const Boxed back = RoundTrip(deepest);
    const BoxedArray& items = back.As<BoxedArray>();
    ASSERT_EQ(items.size(), 2u);
    Boxed end = items[1];
    // items[1] is the outermost of the 61 wrapping arrays, so 60 steps reach the innermost one and
    // the 61st step enters shared.
    for (int i = 0; i < 61; ++i) end = end.As<BoxedArray>().at(0);
    EXPECT_EQ(end.Share<BoxedArray>(), items[0].Share<BoxedArray>());

    // One level more is refused, which puts the limit at 64. A check that skipped arrays it had
    // already met would count shared at levels 2 and 3, see just 63 levels on the long arm and
    // accept this graph.
    const Boxed deeper = graph(65);
    EXPECT_FALSE(serializer.CanSerialize(deeper));
    std::vector<std::uint8_t> out;
    EXPECT_THROW(serializer.Serialize(deeper, out), engine::nrbf::WriteError);
}

TEST_F(ObjectSerializerTest, GraphsFilesCannotHoldAreRefused) {
    // The array holds a shared pointer to itself, so a walk that does not watch for cycles would
    // never end.
    auto cycle = std::make_shared<BoxedArray>();
    cycle->push_back(Boxed(cycle));
    Boxed deep(BoxedArray{});
    // Starting from one empty array, 100 wraps make 101 levels, well past the 64 that can be
    // written.
    for (int i = 0; i < 100; ++i) deep = Boxed(BoxedArray{deep});
    struct Case {
        const char* name;
        Boxed value;
    };
    // The second colour sits behind a valid integer inside an array, so checking the root or the
    // first item alone would miss it.
    const Case cases[] = {
        {"colour", Boxed(engine::Color(1, 0, 0, 1))},
        {"colour inside an array", Boxed(BoxedArray{Boxed(1), Boxed(engine::Color())})},
        {"unregistered class", Boxed(std::make_shared<Unregistered>())},
        {"cycle", Boxed(cycle)},
        {"nesting past the format's limit", deep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // CanSerialize and Serialize have to agree: callers may ask first, or go straight to
        // Serialize and rely on the exception.
        EXPECT_FALSE(serializer.CanSerialize(c.value));
        std::vector<std::uint8_t> out;
        EXPECT_THROW(serializer.Serialize(c.value, out), engine::nrbf::WriteError);
    }
    cycle->clear();  // the array must not keep itself alive
    // Refused graphs must leave nothing behind in the serializer that would spoil a later good
    // one.
    EXPECT_TRUE(serializer.CanSerialize(FullProgress()));
}

TEST_F(ObjectSerializerTest, StreamsTheGameCannotHoldAreRefused) {
    using engine::nrbf::ClassInstance;
    using engine::nrbf::DeclaredType;
    using engine::nrbf::PrimitiveType;
    using engine::nrbf::Value;
    // Write works on raw values and knows nothing of registered classes, so it can produce records
    // that ObjectSerializer itself would not write.
    const auto stream = [](const Value& root) { return engine::nrbf::Write(root); };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // The streams are well formed and each differs from an acceptable one in a single respect. The
    // library counts as well as the class name, so tests.Tiny from "other" is refused; the array
    // of integers fails because its element type has no counterpart among the boxed arrays.
    const Case cases[] = {
        {"unknown class",
         stream(Value(ClassInstance::Make("tests.Stranger", kTests, {{"level", Value(1)}})))},
        {"known class of another library",
         stream(Value(ClassInstance::Make("tests.Tiny", "other", {{"level", Value(1)}})))},
        {"missing member", stream(Value(ClassInstance::Make("tests.Tiny", kTests, {})))},
        {"member of another kind",
         stream(Value(ClassInstance::Make("tests.Tiny", kTests, {{"level", Value("one")}})))},
        {"array of integers",
         stream(Value(engine::nrbf::Array::Make(DeclaredType::Primitive(PrimitiveType::Int32),
                                                {Value(1), Value(2)})))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(serializer.Deserialize(c.bytes), engine::InvalidCastError);
    }
    // The data ends right after the record's first number, without the End() that finishes the
    // complete streams above, so reading fails on the format before any class is looked up.
    const std::vector<std::uint8_t> damaged = StreamBytes().Header().U8(0x10).I32(1);
    EXPECT_THROW(serializer.Deserialize(damaged), engine::nrbf::FormatError);
}

TEST_F(ObjectSerializerTest, ARecordOfAnotherLibraryVersionIsStillItsClass) {
    const auto bytes = engine::nrbf::Write(engine::nrbf::Value(engine::nrbf::ClassInstance::Make(
        "tests.Tiny", "tests, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null",
        {{"level", engine::nrbf::Value(9)}})));
    EXPECT_EQ(serializer.Deserialize(bytes).As<Tiny>().level, 9);
}

TEST_F(ObjectSerializerTest, AClassIsRegisteredOnceUnderItsName) {
    // Registering the same C++ type again is harmless, so callers need not keep track of what they
    // have registered.
    EXPECT_NO_THROW(serializer.Register<Tiny>());
    EXPECT_TRUE(serializer.IsRegistered("tests.Tiny", kTests));
    EXPECT_FALSE(serializer.IsRegistered("tests.Tiny", "other"));
    // A different C++ type under a taken name must fail, since a stored tests.Tiny could otherwise
    // be read into either of the two.
    EXPECT_THROW(serializer.Register<TinyImpostor>(), std::logic_error);
}

}  // namespace
