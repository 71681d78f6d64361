#pragma once
#include <cstdint>

namespace engine {

// A key as the platform names it. The values are SDL's key codes (a printable key is its own
// character, 'a' or ' '), so the SDL source passes them through unchanged; the constants below
// name the keys the game and its tools use without pulling SDL into every header.
using KeyCode = std::int32_t;

namespace Keys {
inline constexpr KeyCode Return = '\r';
inline constexpr KeyCode Escape = 0x1B;
inline constexpr KeyCode Space = ' ';
inline constexpr KeyCode Right = (1 << 30) | 79;
inline constexpr KeyCode Left = (1 << 30) | 80;
inline constexpr KeyCode Down = (1 << 30) | 81;
inline constexpr KeyCode Up = (1 << 30) | 82;
// A phone's Back button.
inline constexpr KeyCode Back = (1 << 30) | 270;
}  // namespace Keys

}  // namespace engine
