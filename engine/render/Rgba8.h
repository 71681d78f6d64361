/*
 * Converts between float colours and four-byte ones, clamping and rounding on the way to bytes.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/Types.h"

namespace engine {

// A colour as four bytes, the way textures and pictures store it.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Rgba8() = default;
    constexpr Rgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
        : r(r), g(g), b(b), a(a) {}

    static Rgba8 From(const Color& c) {
        // Clamping comes before scaling so the result fits a byte: 1.5 becomes 255 and -0.2
        // becomes 0, while 0.5 scales to 127.5 and rounds to 128.
        auto byte = [](float v) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    friend constexpr bool operator==(const Rgba8&, const Rgba8&) = default;
};

}  // namespace engine
