#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/core/Boxed.h"
#include "engine/math/Types.h"

namespace tarnwick::Runtime::GameData::Saving {

// One field of a serializable class: the member name files carry and the C++ member it maps to.
template <class C, class M>
struct SerializedField {
    const char* name;
    M C::*member;
};
template <class C, class M>
SerializedField(const char*, M C::*) -> SerializedField<C, M>;

// The types a field of a serializable class may have: the scalars and texts files carry,
// vectors and quaternions (through their converters), string arrays and untyped values.
template <class M>
concept SerializableFieldType = std::same_as<M, bool> || std::same_as<M, std::int32_t> ||
    std::same_as<M, float> || std::same_as<M, std::string> || std::same_as<M, engine::Vector3> ||
    std::same_as<M, engine::Quaternion> || std::same_as<M, engine::StringArray> ||
    std::same_as<M, engine::Boxed>;

// A class the object serializer can write and read back. Besides the serializable name
// (engine::MarkedSerializable) it names its library ("" for the platform's own system library)
// and lists its fields in the order files carry them:
//     static constexpr std::string_view kSerializableName = "game.Progress";
//     static constexpr std::string_view kSerializableLibrary = "game";
//     static auto SerializedFields() {
//         return std::tuple{SerializedField{"level", &Progress::level}};
//     }
template <class T>
concept SerializableClass = engine::MarkedSerializable<T> && std::default_initializable<T> &&
    std::copy_constructible<T> && requires {
    { T::kSerializableLibrary } -> std::convertible_to<std::string_view>;
    T::SerializedFields();
};

// The values the save system can write: what the check for the serializable marker accepts.
// Colours are not among them; they have no converter.
template <class T>
concept SerializableValue = std::same_as<T, bool> || std::same_as<T, std::int32_t> ||
    std::same_as<T, float> || std::same_as<T, std::string> || std::same_as<T, engine::Vector3> ||
    std::same_as<T, engine::Quaternion> || std::same_as<T, engine::BoxedArray> ||
    std::same_as<T, engine::StringArray> || SerializableClass<T>;

// The name error lines give for the marker a type lacks.
inline constexpr std::string_view kSerializableMarkerName = "engine::SerializableTraits";

}  // namespace tarnwick::Runtime::GameData::Saving
