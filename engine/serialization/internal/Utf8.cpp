/*
 * Validates UTF-8 text and decodes single characters. IsValidUtf8 first scans the whole text for
 * high bits and accepts pure ASCII at once; otherwise it walks the text, skipping ASCII and
 * passing other characters to DecodeUtf8Char. A decoded length of 0 means failure and must be
 * tested before advancing, or the walk would never end.
 */
#include "engine/serialization/internal/Utf8.h"

#include <cstring>

namespace engine::nrbf {

// Returns the bytes used, 1 to 4, or 0 for empty, cut off or malformed input, in which case
// codePoint is left untouched.
std::size_t DecodeUtf8Char(const std::uint8_t* bytes, std::size_t available,
                           std::uint32_t& codePoint) {
    if (available == 0) return 0;
    const std::uint8_t lead = bytes[0];
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    std::uint32_t value = 0;
    std::uint32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (available < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) return 0;
        // E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (bytes[i] & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    codePoint = value;
    return length;
}

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

std::uint64_t Load8(const std::uint8_t* bytes) {
    // memcpy allows any alignment, and byte order is irrelevant to a high-bit test.
    std::uint64_t block;
    std::memcpy(&block, bytes, 8);
    return block;
}

// Whether every byte is ASCII. Save-file strings nearly always are: eight bytes at a time, the
// last eight overlapping the ones before, a short string in at most two overlapping loads.
bool IsAscii(const std::uint8_t* bytes, std::size_t size) {
    if (size >= 8) {
        // For 13 bytes this loads 5 to 12 and the loop loads 0 to 7.
        std::uint64_t seen = Load8(bytes + size - 8);
        for (std::size_t i = 0; i + 8 <= size; i += 8) seen |= Load8(bytes + i);
        return (seen & kHighBits) == 0;
    }
    if (size >= 4) {
        std::uint32_t head, tail;
        std::memcpy(&head, bytes, 4);
        std::memcpy(&tail, bytes + size - 4, 4);
        return ((head | tail) & 0x80808080u) == 0;
    }
    std::uint8_t seen = 0;
    for (std::size_t i = 0; i < size; ++i) seen |= bytes[i];
    return (seen & 0x80) == 0;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::size_t size = text.size();
    if (IsAscii(bytes, size)) return true;
    std::size_t i = 0;
    while (i < size) {
        if (size - i >= 8 && (Load8(bytes + i) & kHighBits) == 0) {
            i += 8;
            continue;
        }
        if (bytes[i] < 0x80) {
            ++i;
            continue;
        }
        std::uint32_t codePoint;
        const std::size_t length = DecodeUtf8Char(bytes + i, size - i, codePoint);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

}  // namespace engine::nrbf
