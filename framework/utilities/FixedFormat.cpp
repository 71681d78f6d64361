#include "framework/utilities/FixedFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace tarnwick::Extensions {

namespace {

// A float is a binary fraction with at most 149 binary places, so this many decimals are exact.
constexpr int kExactDecimals = 149;

// Adds one unit in the last place of a text of digits (with an optional '-' and '.').
void CarryUp(std::string& text) {
    for (std::size_t i = text.size(); i-- > 0;) {
        char& c = text[i];
        if (c == '.') continue;
        if (c == '-') break;
        if (c < '9') {
            ++c;
            return;
        }
        c = '0';
    }
    text.insert(text.front() == '-' ? 1 : 0, 1, '1');
}

}  // namespace

std::string FormatFixed(float value, std::int32_t digits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
    digits = std::clamp(digits, 0, 99);
    std::array<char, 48 + kExactDecimals> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::fixed, kExactDecimals)
                         .ptr;
    std::string text(buffer.data(), end);
    const std::size_t point = text.find('.');
    const std::size_t firstDropped = point + 1 + static_cast<std::size_t>(digits);
    const bool roundUp = text[firstDropped] >= '5';
    text.resize(digits == 0 ? point : firstDropped);
    if (roundUp) CarryUp(text);
    return text;
}

}  // namespace tarnwick::Extensions
