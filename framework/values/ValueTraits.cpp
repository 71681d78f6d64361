/*
 * Decides whether two values count as equal and turns values into text. The vector, quaternion and
 * colour comparisons go through the float overload, so its NaN rule holds for each component. Text
 * takes two routes: a lone float gets its shortest exact form, while vectors and colours go
 * through Listed and Fixed, which round to a set number of decimals and so may print different
 * values alike.
 */
#include "framework/values/ValueTraits.h"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

namespace tarnwick::Runtime {

bool ValuesEqual(float a, float b) {
    // The first test also makes 0.0f equal to -0.0f.
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool ValuesEqual(const engine::Vector2& a, const engine::Vector2& b) {
    return ValuesEqual(a.x, b.x) && ValuesEqual(a.y, b.y);
}

bool ValuesEqual(const engine::Vector3& a, const engine::Vector3& b) {
    return ValuesEqual(a.x, b.x) && ValuesEqual(a.y, b.y) && ValuesEqual(a.z, b.z);
}

bool ValuesEqual(const engine::Quaternion& a, const engine::Quaternion& b) {
    return ValuesEqual(a.x, b.x) && ValuesEqual(a.y, b.y) && ValuesEqual(a.z, b.z) &&
           ValuesEqual(a.w, b.w);
}

bool ValuesEqual(const engine::Color& a, const engine::Color& b) {
    return ValuesEqual(a.r, b.r) && ValuesEqual(a.g, b.g) && ValuesEqual(a.b, b.b) &&
           ValuesEqual(a.a, b.a);
}

std::string ToText(bool value) {
    return value ? "True" : "False";
}

std::string ToText(int value) {
    return std::to_string(value);
}

// The shortest text that reads back as the same float.
std::string ToText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // A sign, nine digits, a point and an exponent such as e-38 come to 15 characters, so to_chars
    // cannot run out of room.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the length comes from result.ptr.
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

std::string ToText(const std::string& value) {
    return value;
}

namespace {

std::string Fixed(float value, int decimals) {
    // The largest float has 39 digits before the point; with a sign, the point, three decimals and
    // the terminator that is 45 characters.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    return buffer;
}

// Built by appending: GCC 12 at -O3 reports a false overlap for "(" + std::string&&.
std::string Listed(std::string_view name, std::initializer_list<float> values, int decimals) {
    std::string text(name);
    text += '(';
    // Empty before the first value only: {1, 2.5} with two decimals and no name gives "(1.00,
    // 2.50)".
    std::string_view separator;
    for (float value : values) {
        text += separator;
        text += Fixed(value, decimals);
        separator = ", ";
    }
    text += ')';
    return text;
}

}  // namespace

std::string ToText(const engine::Vector2& value) {
    return Listed("", {value.x, value.y}, 2);
}

std::string ToText(const engine::Vector3& value) {
    return Listed("", {value.x, value.y, value.z}, 2);
}

std::string ToText(const engine::Color& value) {
    return Listed("RGBA", {value.r, value.g, value.b, value.a}, 3);
}

std::string ToText(const engine::Object* object) {
    return object != nullptr ? object->Name() : "null";
}

std::string TypeNameText(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Falls back to the mangled name when demangling fails. The text is copied here because the
    // demangled buffer, allocated with malloc, is freed next.
    std::string text = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    return text;
}

}  // namespace tarnwick::Runtime
