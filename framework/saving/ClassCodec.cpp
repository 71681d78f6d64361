/*
 * Holds, for the field types a save file can carry, the overloads that give a field's declared
 * type, turn it into a stream value and check and convert it back. The templates in ClassCodec.h
 * pick among them by the static type of the field. Scalars, texts, vectors and quaternions are
 * converted right here, while string arrays and boxed values go through the GraphConverter.
 */
#include "framework/saving/ClassCodec.h"

namespace tarnwick::Runtime::GameData::Saving {

using engine::nrbf::DeclaredType;
using engine::nrbf::PrimitiveType;
using engine::nrbf::Surrogates;
using engine::nrbf::Value;
using engine::nrbf::ValueKind;

// Cuts at the first comma and then strips trailing spaces, so "Game , Version=1" gives "Game";
// without a comma the whole text counts as the name. The result is a view into the argument and
// must not outlive its characters.
std::string_view LibrarySimpleName(std::string_view library) {
    const std::size_t comma = library.find(',');
    std::string_view name = comma == std::string_view::npos ? library : library.substr(0, comma);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
}

namespace codec_detail {

// The first argument only selects the overload and its value is not read, which is why a
// default-made sample object is enough for the caller.
DeclaredType DeclaredFor(bool, const Surrogates&) {
    return DeclaredType::Primitive(PrimitiveType::Boolean);
}
DeclaredType DeclaredFor(std::int32_t, const Surrogates&) {
    return DeclaredType::Primitive(PrimitiveType::Int32);
}
DeclaredType DeclaredFor(float, const Surrogates&) {
    return DeclaredType::Primitive(PrimitiveType::Single);
}
DeclaredType DeclaredFor(const std::string&, const Surrogates&) {
    return DeclaredType::String();
}
// The type name comes from the surrogates, so what the layout declares follows the serializer's
// setup and not the C++ type.
DeclaredType DeclaredFor(const engine::Vector3&, const Surrogates& surrogates) {
    return DeclaredType::Class(surrogates.vector3.name, surrogates.vector3.library);
}
DeclaredType DeclaredFor(const engine::Quaternion&, const Surrogates& surrogates) {
    return DeclaredType::Class(surrogates.quaternion.name, surrogates.quaternion.library);
}
DeclaredType DeclaredFor(const engine::StringArray&, const Surrogates&) {
    return DeclaredType::StringArray();
}
// Declared as a plain object because the content of a box is known only once there is a value.
DeclaredType DeclaredFor(const engine::Boxed&, const Surrogates&) {
    return DeclaredType::Object();
}

Value ToStream(bool value, GraphConverter&) {
    return Value(value);
}
Value ToStream(std::int32_t value, GraphConverter&) {
    return Value(value);
}
Value ToStream(float value, GraphConverter&) {
    return Value(value);
}
Value ToStream(const std::string& value, GraphConverter&) {
    return Value(value);
}
Value ToStream(const engine::Vector3& value, GraphConverter&) {
    return Value(engine::nrbf::Vector3Value{value.x, value.y, value.z});
}
Value ToStream(const engine::Quaternion& value, GraphConverter&) {
    return Value(engine::nrbf::QuaternionValue{value.x, value.y, value.z, value.w});
}
// Boxed first, so that the array takes the converter's path for objects instead of becoming a
// value directly.
Value ToStream(const engine::StringArray& value, GraphConverter& converter) {
    return converter.ToStream(engine::Boxed(value));
}
Value ToStream(const engine::Boxed& value, GraphConverter& converter) {
    return converter.ToStream(value);
}

namespace {

[[noreturn]] void Misfit(const Value& value, std::string_view wanted, std::string_view where) {
    throw engine::InvalidCastError("member " + std::string(where) + " holds a " +
                                   std::string(engine::nrbf::Name(value.Kind())) + " where a " +
                                   std::string(wanted) + " is needed");
}

// The kinds must match exactly and nothing is widened: an Int32 where a float field is read
// throws, even for a number such as 3 that a float could hold.
void Expect(const Value& value, ValueKind kind, std::string_view where) {
    if (value.Kind() != kind) Misfit(value, engine::nrbf::Name(kind), where);
}

}  // namespace

void FromStream(const Value& value, bool& out, GraphConverter&, std::string_view where) {
    Expect(value, ValueKind::Bool, where);
    out = value.AsBool();
}
void FromStream(const Value& value, std::int32_t& out, GraphConverter&, std::string_view where) {
    Expect(value, ValueKind::Int32, where);
    out = value.AsInt32();
}
void FromStream(const Value& value, float& out, GraphConverter&, std::string_view where) {
    Expect(value, ValueKind::Float, where);
    out = value.AsFloat();
}
// A null text is the empty text: the game's texts cannot be absent.
void FromStream(const Value& value, std::string& out, GraphConverter&, std::string_view where) {
    // Must come before Expect, which refuses whatever is not of kind String.
    if (value.IsNull()) {
        out.clear();
        return;
    }
    Expect(value, ValueKind::String, where);
    out = value.AsString();
}
void FromStream(const Value& value, engine::Vector3& out, GraphConverter&, std::string_view where) {
    Expect(value, ValueKind::Vector3, where);
    const auto v = value.AsVector3();
    out = engine::Vector3(v.x, v.y, v.z);
}
void FromStream(const Value& value, engine::Quaternion& out, GraphConverter&,
                std::string_view where) {
    Expect(value, ValueKind::Quaternion, where);
    const auto q = value.AsQuaternion();
    // The engine's constructor takes w first, while the stream value lists it last: the identity x
    // 0, y 0, z 0, w 1 has to arrive as Quaternion(1, 0, 0, 0).
    out = engine::Quaternion(q.w, q.x, q.y, q.z);
}
void FromStream(const Value& value, engine::StringArray& out, GraphConverter& converter,
                std::string_view where) {
    if (value.IsNull()) {
        out.clear();
        return;
    }
    // The converter decides what the value turns into, so the type can be checked only on its
    // result.
    const engine::Boxed boxed = converter.FromStream(value);
    if (!boxed.Is<engine::StringArray>()) Misfit(value, "string array", where);
    out = boxed.As<engine::StringArray>();
}
// A boxed field takes whatever the converter returns, so there is no kind to check and the
// member's name is not needed.
void FromStream(const Value& value, engine::Boxed& out, GraphConverter& converter,
                std::string_view) {
    out = converter.FromStream(value);
}

// Read ends here when a record lacks a listed field, for example one added to the class after the
// file was written; the field is not left at its default.
void ThrowMissingMember(const engine::nrbf::ClassInstance& record, std::string_view member) {
    throw engine::InvalidCastError(record.Name() + " in the file has no member " +
                                   std::string(member));
}

}  // namespace codec_detail

}  // namespace tarnwick::Runtime::GameData::Saving
