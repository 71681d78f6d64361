#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine::nrbf {

// Strict UTF-8: no overlong forms, no surrogate code points, nothing above U+10FFFF. Strings in a
// stream are checked before anyone sees them, so the rest of the program can trust them.
bool IsValidUtf8(std::string_view text);

// Decodes the one character at the start of `bytes` (of which `available` are readable). Returns
// its length in bytes, or 0 when the bytes do not start a well-formed character.
std::size_t DecodeUtf8Char(const std::uint8_t* bytes, std::size_t available,
                           std::uint32_t& codePoint);

}  // namespace engine::nrbf
