#pragma once
// Spells out streams field by field in tests, the way the format lays them out, and tells where
// each record starts, so that expected error offsets are computed rather than counted by hand.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nrbf::test {

class StreamBytes {
public:
    std::size_t Size() const { return _bytes.size(); }
    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
    operator const std::vector<std::uint8_t>&() const { return _bytes; }

    StreamBytes& U8(std::uint8_t value) {
        _bytes.push_back(value);
        return *this;
    }
    StreamBytes& I32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(bits >> (8 * i)));
        return *this;
    }
    StreamBytes& F32(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return I32(static_cast<std::int32_t>(bits));
    }
    // Length-prefixed string: 7-bit length groups, low first, then the UTF-8 bytes.
    StreamBytes& Lps(std::string_view text) {
        std::size_t length = text.size();
        while (length >= 0x80) {
            U8(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<std::uint8_t>(length));
        for (char c : text) U8(static_cast<std::uint8_t>(c));
        return *this;
    }
    // Bytes written as hexadecimal pairs, spaces ignored: Hex("0B"), Hex("00 01").
    StreamBytes& Hex(std::string_view hex) {
        int high = -1;
        for (char c : hex) {
            int digit = -1;
            if (c >= '0' && c <= '9') digit = c - '0';
            if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            if (digit < 0) continue;
            if (high < 0) {
                high = digit;
            } else {
                U8(static_cast<std::uint8_t>(high * 16 + digit));
                high = -1;
            }
        }
        return *this;
    }
    StreamBytes& Append(const std::vector<std::uint8_t>& bytes) {
        _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }

    // The header BinaryFormatter writes: root 1, header id -1, version 1.0.
    StreamBytes& Header(std::int32_t rootId = 1) {
        return U8(0x00).I32(rootId).I32(-1).I32(1).I32(0);
    }
    StreamBytes& End() { return U8(0x0B); }

private:
    std::vector<std::uint8_t> _bytes;
};

}  // namespace engine::nrbf::test
