/*
 * Writes integers, raw bytes and length-prefixed text to the end of a vector owned by the caller,
 * which must outlive the writer.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// Appends little-endian fields to a byte vector.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : _out(out) {}

    void U8(std::uint8_t value) { _out.push_back(value); }
    void U32(std::uint32_t value) {
        // Shifting makes the order independent of the host: 0x01020304 is written as 04 03 02 01.
        const std::uint8_t bytes[4] = {
            static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
        Bytes(bytes, 4);
    }
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void Bytes(const void* data, std::size_t count) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        _out.insert(_out.end(), bytes, bytes + count);
    }
    // Length-prefixed: the byte count in 7-bit groups, low group first, then the bytes.
    void Text(std::string_view text) {
        std::uint32_t length = static_cast<std::uint32_t>(text.size());
        // The high bit says that another group follows. A length of 300 is written as AC 02: the
        // low seven bits, 0x2C, with the flag, then 300 >> 7 = 2. Empty text is a single zero
        // byte.
        while (length >= 0x80) {
            U8(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<std::uint8_t>(length));
        Bytes(text.data(), text.size());
    }

private:
    std::vector<std::uint8_t>& _out;
};

}  // namespace engine::nrbf
