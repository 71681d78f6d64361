#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// Appends little-endian fields to a byte vector. The vector is grown ahead in large steps and
// trimmed by Finish(), so that a field costs a bounds check and a copy.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : _out(out), _size(out.size()) {}

    void U8(std::uint8_t value) { *Room(1) = value; }
    void U32(std::uint32_t value) {
        std::uint8_t* at = Room(4);
        at[0] = static_cast<std::uint8_t>(value);
        at[1] = static_cast<std::uint8_t>(value >> 8);
        at[2] = static_cast<std::uint8_t>(value >> 16);
        at[3] = static_cast<std::uint8_t>(value >> 24);
    }
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void Bytes(const void* data, std::size_t count) {
        if (count != 0) std::memcpy(Room(count), data, count);
    }
    // Length-prefixed: the byte count in 7-bit groups, low group first, then the bytes.
    void Text(std::string_view text) {
        std::uint32_t length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            U8(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<std::uint8_t>(length));
        Bytes(text.data(), text.size());
    }

    // Cuts the vector to what was written.
    void Finish() { _out.resize(_size); }

private:
    std::uint8_t* Room(std::size_t count) {
        if (_out.size() - _size < count)
            _out.resize(std::max({_size + count, _out.size() * 2, std::size_t{256}}));
        std::uint8_t* at = _out.data() + _size;
        _size += count;
        return at;
    }

    std::vector<std::uint8_t>& _out;
    std::size_t _size;
};

}  // namespace engine::nrbf
