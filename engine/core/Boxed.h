#pragma once
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/math/Types.h"

namespace engine {

class Boxed;
using BoxedArray = std::vector<Boxed>;
using StringArray = std::vector<std::string>;

// A class is marked serializable by carrying its full class name, the one that save files record:
//     static constexpr std::string_view kSerializableName = "tarnwick.Runtime.Thing";
// Types that cannot carry a member are marked by specializing SerializableTraits with a Name().
template <class T>
struct SerializableTraits {};

template <class T>
requires requires {
    { T::kSerializableName } -> std::convertible_to<std::string_view>;
}
struct SerializableTraits<T> {
    static constexpr std::string_view Name() { return T::kSerializableName; }
};

template <class T>
concept MarkedSerializable = std::is_class_v<T> && requires {
    { SerializableTraits<T>::Name() } -> std::convertible_to<std::string_view>;
};

// The value kinds a Boxed holds directly (class instances aside).
template <class T>
concept BoxedScalar = std::same_as<T, bool> || std::same_as<T, std::int32_t> ||
    std::same_as<T, float> || std::same_as<T, std::string> || std::same_as<T, Vector3> ||
    std::same_as<T, Quaternion> || std::same_as<T, Color>;

template <class T>
concept Boxable = BoxedScalar<T> || std::same_as<T, BoxedArray> || std::same_as<T, StringArray> ||
    MarkedSerializable<T>;

// An untyped value: empty, a scalar, an object or string array, or an instance of a class marked
// serializable. Arrays and instances are references: copies of a Boxed share them, the way the
// values that save files carry are shared, and equality compares them by identity.
class Boxed {
public:
    enum class Kind {
        Empty,
        Bool,
        Int32,
        Float,
        String,
        Vector3,
        Quaternion,
        Color,
        ObjectArray,
        StringArray,
        Instance
    };

    Boxed() = default;
    Boxed(std::nullptr_t) {}
    explicit Boxed(bool value) : _value(value) {}
    explicit Boxed(std::int32_t value) : _value(value) {}
    explicit Boxed(float value) : _value(value) {}
    explicit Boxed(std::string value) : _value(std::move(value)) {}
    explicit Boxed(const char* value) : _value(std::string(value)) {}
    explicit Boxed(const engine::Vector3& value) : _value(value) {}
    explicit Boxed(const engine::Quaternion& value) : _value(value) {}
    explicit Boxed(const engine::Color& value) : _value(value) {}
    explicit Boxed(BoxedArray items) : _value(std::make_shared<BoxedArray>(std::move(items))) {}
    explicit Boxed(engine::StringArray items)
        : _value(std::make_shared<engine::StringArray>(std::move(items))) {}
    // A null array or instance is the empty value, as a null reference is.
    explicit Boxed(std::shared_ptr<BoxedArray> items) {
        if (items) _value = std::move(items);
    }
    explicit Boxed(std::shared_ptr<engine::StringArray> items) {
        if (items) _value = std::move(items);
    }
    template <MarkedSerializable T>
    explicit Boxed(std::shared_ptr<T> instance) {
        if (instance) _value = Held{std::move(instance), &typeid(T), SerializableTraits<T>::Name()};
    }

    // Boxes any value this type can hold, for generic code.
    template <Boxable T>
    static Boxed From(const T& value) {
        if constexpr (MarkedSerializable<T>)
            return Boxed(std::make_shared<T>(value));
        else
            return Boxed(value);
    }

    Kind GetKind() const { return static_cast<Kind>(_value.index()); }
    bool IsEmpty() const { return GetKind() == Kind::Empty; }
    // The held kind's name ("int32", "string", ...) or, for an instance, its class name.
    std::string_view TypeName() const;

    template <Boxable T>
    bool Is() const {
        if constexpr (MarkedSerializable<T>) {
            auto* held = std::get_if<Held>(&_value);
            return held != nullptr && *held->type == typeid(T);
        } else if constexpr (std::same_as<T, BoxedArray> || std::same_as<T, engine::StringArray>) {
            return std::holds_alternative<std::shared_ptr<T>>(_value);
        } else {
            return std::holds_alternative<T>(_value);
        }
    }

    // The held value; anything but exactly a T throws InvalidCastError.
    template <Boxable T>
    const T& As() const {
        if constexpr (BoxedScalar<T>) {
            if (auto* v = std::get_if<T>(&_value)) return *v;
            ThrowCast(KindName<T>());
        } else {
            return *Share<T>();
        }
    }

    // The shared array or instance: null when empty, InvalidCastError when it holds another kind.
    template <Boxable T>
    requires(!BoxedScalar<T>) std::shared_ptr<T> Share()
    const {
        if (IsEmpty()) return nullptr;
        if (!Is<T>()) ThrowCast(KindName<T>());
        if constexpr (MarkedSerializable<T>)
            return std::static_pointer_cast<T>(std::get<Held>(_value).object);
        else
            return std::get<std::shared_ptr<T>>(_value);
    }

    friend bool operator==(const Boxed& a, const Boxed& b);

private:
    struct Held {
        std::shared_ptr<void> object;
        const std::type_info* type;
        std::string_view name;
    };
    // In the order of Kind.
    using Storage =
        std::variant<std::monostate, bool, std::int32_t, float, std::string, engine::Vector3,
                     engine::Quaternion, engine::Color, std::shared_ptr<BoxedArray>,
                     std::shared_ptr<engine::StringArray>, Held>;

    template <class T>
    static std::string_view KindName() {
        if constexpr (MarkedSerializable<T>)
            return SerializableTraits<T>::Name();
        else
            return KindName(KindOf<T>());
    }
    template <class T>
    static constexpr Kind KindOf() {
        if constexpr (std::same_as<T, bool>) return Kind::Bool;
        if constexpr (std::same_as<T, std::int32_t>) return Kind::Int32;
        if constexpr (std::same_as<T, float>) return Kind::Float;
        if constexpr (std::same_as<T, std::string>) return Kind::String;
        if constexpr (std::same_as<T, engine::Vector3>) return Kind::Vector3;
        if constexpr (std::same_as<T, engine::Quaternion>) return Kind::Quaternion;
        if constexpr (std::same_as<T, engine::Color>) return Kind::Color;
        if constexpr (std::same_as<T, BoxedArray>) return Kind::ObjectArray;
        if constexpr (std::same_as<T, engine::StringArray>) return Kind::StringArray;
        return Kind::Instance;
    }
    static std::string_view KindName(Kind kind);
    [[noreturn]] void ThrowCast(std::string_view wanted) const;

    Storage _value;
};

}  // namespace engine
