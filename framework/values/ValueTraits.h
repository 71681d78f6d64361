#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace tarnwick::Runtime {

// How subscribers receive a T: small plain values by copy, everything else by const reference,
// so that notifying a text or list subscriber copies nothing.
template <class T>
using ValueIn = std::conditional_t<std::is_trivially_copyable_v<T> && sizeof(T) <= 16, T, const T&>;

// Equality as the value's own type defines it: numbers, colours and vectors exactly and component
// by component (NaN equal to NaN, so a stored NaN is not "changed" by writing NaN again), texts by
// content, shared lists and referenced objects by identity.
bool ValuesEqual(float a, float b);
bool ValuesEqual(const engine::Vector2& a, const engine::Vector2& b);
bool ValuesEqual(const engine::Vector3& a, const engine::Vector3& b);
bool ValuesEqual(const engine::Quaternion& a, const engine::Quaternion& b);
bool ValuesEqual(const engine::Color& a, const engine::Color& b);
template <class T>
bool ValuesEqual(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
    return a == b;
}
template <class T>
bool ValuesEqual(const T& a, const T& b) {
    return a == b;
}

// The ordinary text of a value, as value assets and references print it.
std::string ToText(bool value);
std::string ToText(int value);
std::string ToText(float value);
std::string ToText(const std::string& value);
std::string ToText(const engine::Vector2& value);
std::string ToText(const engine::Vector3& value);
std::string ToText(const engine::Color& value);
std::string ToText(const engine::Object* object);
std::string TypeNameText(const std::type_info& type);

template <class T>
std::string ToText(const engine::Ref<T>& ref) {
    return ToText(static_cast<const engine::Object*>(ref.Get()));
}

template <class T>
std::string ToText(const std::shared_ptr<std::vector<T>>& list);
template <class T>
std::string ToText(const std::shared_ptr<T>& shared);

// Any other value prints as its type's name, as an object without a text form of its own does.
template <class T>
std::string ToText(const T&) {
    return TypeNameText(typeid(T));
}

template <class T>
std::string ToText(const std::shared_ptr<T>& shared) {
    return shared ? ToText(*shared) : "null";
}

template <class T>
std::string ToText(const std::shared_ptr<std::vector<T>>& list) {
    if (!list) return "null";
    std::string text = "[";
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (i > 0) text += ", ";
        text += ToText((*list)[i]);
    }
    return text + "]";
}

}  // namespace tarnwick::Runtime
