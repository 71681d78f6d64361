/*
 * Derives all that is needed to move instances of a class to and from records from the class's own
 * SerializedFields() tuple. ClassCodec::For builds the layout and stores function pointers
 * instantiated for T, so that code holding only an engine::Boxed can use them without knowing T.
 * Write and Read walk the same tuple and let the field's type choose the ToStream or FromStream
 * overload. Writing goes by position and depends on the layout having the tuple's order; reading
 * goes by member name.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/core/Boxed.h"
#include "engine/core/Errors.h"
#include "engine/serialization/Array.h"
#include "engine/serialization/ClassInstance.h"
#include "engine/serialization/Surrogates.h"
#include "engine/serialization/Value.h"
#include "framework/saving/GraphConverter.h"
#include "framework/saving/SerializableValue.h"

namespace tarnwick::Runtime::GameData::Saving {

// How instances of one serializable class travel: the layout of its class records and the two
// conversions between an untyped instance and its record.
struct ClassCodec {
    // Members stand in the order of T::SerializedFields(), the same order in which Write pushes
    // its values. The layout is shared by the records that Write makes.
    std::shared_ptr<const engine::nrbf::ClassLayout> layout;
    // The library's name before its version: what a record must name to be read as this class.
    std::string librarySimpleName;
    // The boxed value holds an instance of this class.
    bool (*holds)(const engine::Boxed& value) = nullptr;
    // The instance's address, which tells shared instances apart.
    const void* (*identity)(const engine::Boxed& value) = nullptr;
    // The codec is passed in because a plain function pointer carries no state and the new record
    // needs the codec's layout.
    std::shared_ptr<engine::nrbf::ClassInstance> (*write)(const ClassCodec& codec,
                                                          const engine::Boxed& value,
                                                          GraphConverter& converter) = nullptr;
    // Throws engine::InvalidCastError for a member that is missing or of another kind.
    engine::Boxed (*read)(const engine::nrbf::ClassInstance& record,
                          GraphConverter& converter) = nullptr;

    // T must be default-constructible: this makes a sample of it, and Read starts from a fresh
    // instance.
    template <SerializableClass T>
    static ClassCodec For(const engine::nrbf::Surrogates& surrogates);
};

// "name" of "name, Version=..., Culture=..., PublicKeyToken=...".
std::string_view LibrarySimpleName(std::string_view library);

namespace codec_detail {

// A further field type needs an overload in each of the three sets, DeclaredFor, ToStream and
// FromStream, and has to satisfy SerializableFieldType, which For checks.
engine::nrbf::DeclaredType DeclaredFor(bool, const engine::nrbf::Surrogates&);
engine::nrbf::DeclaredType DeclaredFor(std::int32_t, const engine::nrbf::Surrogates&);
engine::nrbf::DeclaredType DeclaredFor(float, const engine::nrbf::Surrogates&);
engine::nrbf::DeclaredType DeclaredFor(const std::string&, const engine::nrbf::Surrogates&);
engine::nrbf::DeclaredType DeclaredFor(const engine::Vector3&, const engine::nrbf::Surrogates&);
engine::nrbf::DeclaredType DeclaredFor(const engine::Quaternion&, const engine::nrbf::Surrogates&);
engine::nrbf::DeclaredType DeclaredFor(const engine::StringArray&, const engine::nrbf::Surrogates&);
engine::nrbf::DeclaredType DeclaredFor(const engine::Boxed&, const engine::nrbf::Surrogates&);

engine::nrbf::Value ToStream(bool value, GraphConverter&);
engine::nrbf::Value ToStream(std::int32_t value, GraphConverter&);
engine::nrbf::Value ToStream(float value, GraphConverter&);
engine::nrbf::Value ToStream(const std::string& value, GraphConverter&);
engine::nrbf::Value ToStream(const engine::Vector3& value, GraphConverter&);
engine::nrbf::Value ToStream(const engine::Quaternion& value, GraphConverter&);
engine::nrbf::Value ToStream(const engine::StringArray& value, GraphConverter&);
engine::nrbf::Value ToStream(const engine::Boxed& value, GraphConverter& converter);

// Each throws engine::InvalidCastError when `value` is not of the field's kind; `where` names
// the member for the message.
void FromStream(const engine::nrbf::Value& value, bool& out, GraphConverter&,
                std::string_view where);
void FromStream(const engine::nrbf::Value& value, std::int32_t& out, GraphConverter&,
                std::string_view where);
void FromStream(const engine::nrbf::Value& value, float& out, GraphConverter&,
                std::string_view where);
void FromStream(const engine::nrbf::Value& value, std::string& out, GraphConverter&,
                std::string_view where);
void FromStream(const engine::nrbf::Value& value, engine::Vector3& out, GraphConverter&,
                std::string_view where);
void FromStream(const engine::nrbf::Value& value, engine::Quaternion& out, GraphConverter&,
                std::string_view where);
void FromStream(const engine::nrbf::Value& value, engine::StringArray& out, GraphConverter&,
                std::string_view where);
void FromStream(const engine::nrbf::Value& value, engine::Boxed& out, GraphConverter& converter,
                std::string_view where);

// Being noreturn, it lets Read use the found pointer right after the null check without an else
// branch.
[[noreturn]] void ThrowMissingMember(const engine::nrbf::ClassInstance& record,
                                     std::string_view member);

// Makes the record of one instance. The box must hold a T, which the codec's `holds` can tell
// beforehand.
template <class T>
std::shared_ptr<engine::nrbf::ClassInstance> Write(const ClassCodec& codec,
                                                   const engine::Boxed& value,
                                                   GraphConverter& converter) {
    const std::shared_ptr<T> object = value.Share<T>();
    std::vector<engine::nrbf::Value> values;
    // The comma fold runs from left to right, so fields a, b, c give the values of a, b, c in that
    // order.
    std::apply(
        [&](const auto&... field) {
            (values.push_back(ToStream(object.get()->*field.member, converter)), ...);
        },
        T::SerializedFields());
    // The values carry no names of their own; value i belongs to member i of the layout. Changing
    // the walk here without changing the one in For would put values under the wrong names.
    return engine::nrbf::ClassInstance::Make(codec.layout, std::move(values));
}

// Fills a default-made T field by field. Members of the record that T does not list are never
// looked up, so they do no harm, and the order in the file does not matter. When a field is
// missing or of the wrong kind the exception drops the half-filled object, and the caller gets no
// instance.
template <class T>
engine::Boxed Read(const engine::nrbf::ClassInstance& record, GraphConverter& converter) {
    auto object = std::make_shared<T>();
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    // The lookup uses the field's name, which makes that name part of the file
                    // format: after a rename, records written under the old name no longer read.
                    const engine::nrbf::Value* value = record.Find(field.name);
                    if (value == nullptr) ThrowMissingMember(record, field.name);
                    FromStream(*value, object.get()->*field.member, converter, field.name);
                }(),
                ...);
        },
        T::SerializedFields());
    // The box takes over the shared pointer, so the instance is not copied.
    return engine::Boxed(std::move(object));
}

template <class T>
bool Holds(const engine::Boxed& value) {
    return value.Is<T>();
}

// The temporary shared pointer ends with this statement, but the address stays good for as long as
// the box keeps the instance. Compare such addresses only while the boxes live.
template <class T>
const void* Identity(const engine::Boxed& value) {
    return value.Share<T>().get();
}

}  // namespace codec_detail

template <SerializableClass T>
ClassCodec ClassCodec::For(const engine::nrbf::Surrogates& surrogates) {
    auto layout = std::make_shared<engine::nrbf::ClassLayout>();
    layout->name = std::string(T::kSerializableName);
    const std::string_view library = T::kSerializableLibrary;
    if (!library.empty()) layout->library = engine::nrbf::LibraryName(library);
    // Needed only for the types of its fields; DeclaredFor does not read the values.
    const T sample{};
    std::apply(
        [&](const auto&... field) {
            // Without this check some unsupported types would still find a DeclaredFor: a short,
            // for instance, would be promoted and declared as a 32-bit integer.
            static_assert(
                (SerializableFieldType<std::remove_cvref_t<decltype(sample.*field.member)>> && ...),
                "a serialized field has a type files cannot carry");
            (layout->members.push_back(
                 {field.name, codec_detail::DeclaredFor(sample.*field.member, surrogates)}),
             ...);
        },
        T::SerializedFields());
    ClassCodec codec;
    codec.layout = std::move(layout);
    // Taken as it stands, with no cut at a comma, so the class has to state the bare name without
    // a version part.
    codec.librarySimpleName = std::string(library);
    // Taking these addresses instantiates the templates for T, so a field that lacks a fitting
    // conversion fails to compile here and not at run time.
    codec.holds = &codec_detail::Holds<T>;
    codec.identity = &codec_detail::Identity<T>;
    codec.write = &codec_detail::Write<T>;
    codec.read = &codec_detail::Read<T>;
    return codec;
}

}  // namespace tarnwick::Runtime::GameData::Saving
