#pragma once
// The value types every layer shares. They are GLM types so that the maths library does the work;
// the aliases only give them the names the game code reads naturally.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// Linear RGBA in 0..1; alpha 1 is opaque.
struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBB, opaque.
    static constexpr Color FromRgb(unsigned rgb) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
                1.0f};
    }

    constexpr Vector4 ToVector() const { return {r, g, b, a}; }
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

inline Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Rotation of `degrees` about the world's up axis, the way the tower turns.
inline Quaternion YawDegrees(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vector3(0, 1, 0));
}

// Euler angles in degrees, applied roll (z) first, then pitch (x), then yaw (y).
inline Quaternion EulerDegrees(const Vector3& degrees) {
    return glm::angleAxis(glm::radians(degrees.y), Vector3(0, 1, 0)) *
           glm::angleAxis(glm::radians(degrees.x), Vector3(1, 0, 0)) *
           glm::angleAxis(glm::radians(degrees.z), Vector3(0, 0, 1));
}

}  // namespace engine
