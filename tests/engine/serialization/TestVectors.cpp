/*
 * Pairs small values with the bytes of their streams, assembled by hand, so that code going either
 * way between the two can be held to them. Each builder starts a StreamBytes with the header,
 * appends the records in stream order, closes it and returns the bytes beside a value built
 * separately. Objects, strings and libraries draw ids from one sequence in which the root is 1, so
 * inserting a record means renumbering the literals after it. An object in an array slot takes its
 * id at the reference, before the library that its own record needs.
 */
#include "tests/engine/serialization/TestVectors.h"

#include "engine/serialization/Array.h"
#include "tests/engine/serialization/StreamBytes.h"

namespace engine::nrbf::test {

// Every call makes a new object: two calls with the same n give equal values with different
// identities, so a test of sharing must reuse one result.
std::shared_ptr<ClassInstance> Item(std::int32_t n) {
    return ClassInstance::Make("Demo.Item", kLibrary, {{"n", Value(n)}});
}

namespace {

// 05 record of Demo.Item: id, name, one member "n" typed Primitive Int32, library id.
void ItemRecord(StreamBytes& s, std::int32_t id, std::int32_t libraryId, std::int32_t n) {
    // The layout ends with the library id. The value of n follows without a type code, because the
    // layout has already declared it as Int32.
    s.U8(0x05).I32(id).Lps("Demo.Item").I32(1).Lps("n").Hex("00").Hex("08").I32(libraryId).I32(n);
}

// The slots add up to the declared eight: three primitives, one string, a run of three nulls and
// one reference. A null run is one record but fills as many slots as it counts.
TestVector MixedObjectArray() {
    StreamBytes s;
    s.Header();
    s.U8(0x10).I32(1).I32(8);         // object[8], id 1 (the root)
    s.Hex("08 08").I32(42);           // typed Int32
    s.Hex("08 0B").F32(1.5f);         // typed Single
    s.Hex("08 01 01");                // typed Boolean true
    s.U8(0x06).I32(2).Lps("abc");     // the string gets the next id
    s.Hex("0D 03");                   // three nulls in one run
    s.U8(0x09).I32(3);                // the instance: a reference, written after the array
    s.U8(0x0C).I32(4).Lps(kLibrary);  // its library, first needed now
    ItemRecord(s, 3, 4, 5);
    s.End();
    return {"object_array_mixed",
            Value(Array::Objects({42, 1.5f, true, "abc", {}, {}, {}, Item(5)})), s.Bytes()};
}

TestVector StringArray() {
    StreamBytes s;
    s.Header();
    s.U8(0x11).I32(1).I32(5);
    s.U8(0x06).I32(2).Lps("x");
    s.U8(0x06).I32(3).Lps("");
    s.Hex("0D 02");
    s.U8(0x06).I32(4).Lps("x");  // equal text, separate string: values have no identity
    s.End();
    return {"string_array", Value(Array::Strings({"x", "", {}, {}, "x"})), s.Bytes()};
}

// A primitive at the root has no array slot or member to sit in, so it is written as a system
// class with one member, m_value. Record 04 carries no library id, so the raw value comes straight
// after the type code. The code and what raw writes must agree: 0x08 goes with four bytes, 0x01
// with one.
TestVector Boxed(const char* name, const char* type, std::uint8_t code, Value value,
                 void (*raw)(StreamBytes&)) {
    StreamBytes s;
    s.Header();
    s.U8(0x04).I32(1).Lps(type).I32(1).Lps("m_value").Hex("00").U8(code);
    raw(s);
    s.End();
    return {name, std::move(value), s.Bytes()};
}

TestVector EmptyObjectRoot() {
    StreamBytes s;
    s.Header();
    s.U8(0x04).I32(1).Lps("System.Object").I32(0);  // no members, so no member types either
    s.End();
    return {"empty_object_root", Value(ClassInstance::Make("System.Object", "", {})), s.Bytes()};
}

TestVector ClassUsedTwice() {
    StreamBytes s;
    s.Header();
    s.U8(0x10).I32(1).I32(2);
    s.U8(0x09).I32(2);
    s.U8(0x09).I32(3);
    s.U8(0x0C).I32(4).Lps(kLibrary);
    ItemRecord(s, 2, 4, 1);
    // This record repeats no names or types: its second number points at object 2, whose layout is
    // reused, and the last number is the value of n.
    s.U8(0x01).I32(3).I32(2).I32(2);  // ClassWithId: object 3 laid out as object 2
    s.End();
    return {"class_used_twice", Value(Array::Objects({Item(1), Item(2)})), s.Bytes()};
}

TestVector SharedInstance() {
    StreamBytes s;
    s.Header();
    s.U8(0x10).I32(1).I32(2);
    s.U8(0x09).I32(2);
    s.U8(0x09).I32(2);  // the same object again: the same id, no second record
    s.U8(0x0C).I32(3).Lps(kLibrary);
    ItemRecord(s, 2, 3, 9);
    s.End();
    // One instance fills both slots. Calling Item(9) twice would give two objects, which would
    // need two ids and two records.
    const auto item = Item(9);
    return {"shared_instance", Value(Array::Objects({item, item})), s.Bytes()};
}

TestVector StringRoot() {
    StreamBytes s;
    s.Header();
    // The length prefix is 4 for three characters, since the accented letter takes two bytes.
    s.U8(0x06).I32(1).Lps("h\xC3\xA9!");  // UTF-8 bytes, not characters, are counted
    s.End();
    return {"string_root", Value("h\xC3\xA9!"), s.Bytes()};
}

// Writes the layout only; the caller must follow it with one F32 for each member. The type tags of
// all members come before the primitive codes of all members, hence two loops: three members give
// 00 00 00 0B 0B 0B, not alternating pairs.
void FloatClass(StreamBytes& s, std::int32_t id, const char* name,
                std::initializer_list<const char*> members, std::int32_t libraryId) {
    s.U8(0x05).I32(id).Lps(name).I32(static_cast<std::int32_t>(members.size()));
    for (const char* member : members) s.Lps(member);
    for (std::size_t i = 0; i < members.size(); ++i) s.Hex("00");
    for (std::size_t i = 0; i < members.size(); ++i) s.Hex("0B");
    s.I32(libraryId);
}

TestVector VectorsInObjectArray() {
    StreamBytes s;
    s.Header();
    s.U8(0x10).I32(1).I32(3);
    s.U8(0x09).I32(2);  // boxed structs in object slots are objects: referenced
    s.U8(0x09).I32(3);
    s.U8(0x09).I32(4);
    s.U8(0x0C).I32(5).Lps(kEngineLibrary);
    FloatClass(s, 2, "engine.Vector3", {"x", "y", "z"}, 5);
    s.F32(1).F32(2).F32(3);
    FloatClass(s, 3, "engine.Quaternion", {"x", "y", "z", "w"}, 5);
    s.F32(0).F32(0).F32(0).F32(1);
    // The second vector borrows the layout of object 2, the first vector, although the
    // quaternion's record lies between them.
    s.U8(0x01).I32(4).I32(2);
    s.F32(-1).F32(0.5f).F32(0);
    s.End();
    return {"vectors_in_object_array",
            Value(Array::Objects(
                {Vector3Value{1, 2, 3}, QuaternionValue{0, 0, 0, 1}, Vector3Value{-1, 0.5f, 0}})),
            s.Bytes()};
}

// Straddles the limit of the one-byte run count: 255 nulls still fit in it, 256 need the record
// with a four-byte count. The slots are 1 + 1 + 255 + 1 + 256 = 514, which must equal the declared
// length.
TestVector NullRuns() {
    StreamBytes s;
    s.Header();
    s.U8(0x10).I32(1).I32(514);
    s.Hex("0A");  // a single null
    s.Hex("08 08").I32(1);
    s.Hex("0D FF");  // 255 nulls: the short run
    s.Hex("08 08").I32(2);
    s.Hex("0E").I32(256);  // 256 and more: the long run
    s.End();
    std::vector<Value> items;
    items.emplace_back();
    items.emplace_back(1);
    // Growing the vector appends default Values, which are null.
    items.resize(items.size() + 255);
    items.emplace_back(2);
    items.resize(items.size() + 256);
    return {"null_runs", Value(Array::Objects(std::move(items))), s.Bytes()};
}

TestVector EntryWithVector() {
    auto layout = std::make_shared<ClassLayout>();
    layout->name = "Demo.Save+Entry";
    layout->library = kLibrary;
    layout->members = {{"key", DeclaredType::String()}, {"value", DeclaredType::Object()}};
    // The layout is given explicitly because "value" is declared as Object, whatever it holds at
    // the moment.
    auto entry = ClassInstance::Make(layout, {"k", Vector3Value{0.25f, 0, -2}});

    StreamBytes s;
    s.Header();
    s.U8(0x10).I32(1).I32(1);
    s.U8(0x09).I32(2);
    s.U8(0x0C).I32(3).Lps(kLibrary);
    // The tags 01 and 02, String and Object, need no further detail, so the library id comes right
    // after them.
    s.U8(0x05).I32(2).Lps("Demo.Save+Entry").I32(2).Lps("key").Lps("value").Hex("01 02").I32(3);
    // The string is written in place and takes id 4 before the vector is reached, which is why the
    // vector is 5 and its library 6.
    s.U8(0x06).I32(4).Lps("k");  // a String member holds a string record
    s.U8(0x09).I32(5);           // an Object member holding a vector boxes it
    s.U8(0x0C).I32(6).Lps(kEngineLibrary);
    FloatClass(s, 5, "engine.Vector3", {"x", "y", "z"}, 6);
    s.F32(0.25f).F32(0).F32(-2);
    s.End();
    return {"entry_with_boxed_vector", Value(Array::Objects({entry})), s.Bytes()};
}

// Unlike the vector in an Object member, this one is declared with its own class, so its record
// stands in the member's place and no reference is written. Both libraries precede the holder
// because its layout already names them.
TestVector InlineStructMember() {
    auto layout = std::make_shared<ClassLayout>();
    layout->name = "Demo.Holder";
    layout->library = kLibrary;
    layout->members = {{"pos", DeclaredType::Class("engine.Vector3", kEngineLibrary)}};
    auto holder = ClassInstance::Make(layout, {Vector3Value{1, 0, 0}});

    StreamBytes s;
    s.Header();
    s.U8(0x0C).I32(2).Lps(kLibrary);        // the holder's own library
    s.U8(0x0C).I32(3).Lps(kEngineLibrary);  // then its members' types' libraries
    // Tag 04 is followed by the member's class name and that class's library, 3. The final 2 is
    // the library of the holder itself.
    s.U8(0x05)
        .I32(1)
        .Lps("Demo.Holder")
        .I32(1)
        .Lps("pos")
        .Hex("04")
        .Lps("engine.Vector3")
        .I32(3)
        .I32(2);
    // The number still comes from the common sequence: 1, 2 and 3 are taken, so the struct gets 4,
    // negated.
    FloatClass(s, -4, "engine.Vector3", {"x", "y", "z"}, 3);  // inline: a negative id
    s.F32(1).F32(0).F32(0);
    s.End();
    return {"inline_struct_member", Value(holder), s.Bytes()};
}

TestVector IntArray() {
    StreamBytes s;
    s.Header();
    // The element type is stated once, after the length, so the elements are bare four-byte values
    // without the 08 08 prefix they would have in an object array.
    s.U8(0x0F).I32(1).I32(3).Hex("08").I32(1).I32(-1).I32(INT32_MAX);
    s.End();
    return {"int_array",
            Value(Array::Make(DeclaredType::Primitive(PrimitiveType::Int32), {1, -1, INT32_MAX})),
            s.Bytes()};
}

}  // namespace

// The lambdas capture nothing, which lets them convert to the plain function pointer that Boxed
// takes.
std::vector<TestVector> TestVectors() {
    std::vector<TestVector> vectors;
    vectors.push_back(MixedObjectArray());
    vectors.push_back(StringArray());
    vectors.push_back(Boxed("boxed_int_root", "System.Int32", 0x08, Value(-7),
                            [](StreamBytes& s) { s.I32(-7); }));
    vectors.push_back(Boxed("boxed_bool_root", "System.Boolean", 0x01, Value(false),
                            [](StreamBytes& s) { s.U8(0); }));
    vectors.push_back(Boxed("boxed_float_root", "System.Single", 0x0B, Value(0.25f),
                            [](StreamBytes& s) { s.F32(0.25f); }));
    vectors.push_back(EmptyObjectRoot());
    vectors.push_back(ClassUsedTwice());
    vectors.push_back(SharedInstance());
    vectors.push_back(StringRoot());
    vectors.push_back(VectorsInObjectArray());
    vectors.push_back(NullRuns());
    vectors.push_back(EntryWithVector());
    vectors.push_back(InlineStructMember());
    vectors.push_back(IntArray());
    return vectors;
}

}  // namespace engine::nrbf::test
