#pragma once
#include <cstdint>
#include <string>

namespace tarnwick::Extensions {

// `value` in fixed-point notation with exactly `digits` decimals (0..99; others are clamped),
// "." as the separator whatever the locale. Halves round away from zero on the float's exact
// value, so 2.5 gives "3" and 0.125 with two decimals "0.13". Not-a-number and the infinities
// read "NaN", "Infinity" and "-Infinity".
std::string FormatFixed(float value, std::int32_t digits);

}  // namespace tarnwick::Extensions
