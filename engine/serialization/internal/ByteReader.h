#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "engine/serialization/FormatError.h"
#include "engine/serialization/internal/Utf8.h"

namespace engine::nrbf {

// A cursor over an untrusted byte buffer. Every read checks the bytes left first, so no read can
// pass the end; values are read as little-endian whatever the host.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes)
        : _data(bytes.data()), _size(bytes.size()) {}

    std::size_t Offset() const { return _offset; }
    std::size_t Remaining() const { return _size - _offset; }

    std::uint8_t U8() {
        Need(1);
        return _data[_offset++];
    }
    std::uint16_t U16() { return Load<std::uint16_t>(); }
    std::uint32_t U32() { return Load<std::uint32_t>(); }
    std::uint64_t U64() { return Load<std::uint64_t>(); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

    // `count` bytes, in place.
    const std::uint8_t* Take(std::size_t count) {
        Need(count);
        const std::uint8_t* at = _data + _offset;
        _offset += count;
        return at;
    }

    // A length-prefixed string: its UTF-8 byte count in 7-bit groups (low group first), then the
    // bytes, which must be well-formed UTF-8. The view points into the buffer.
    std::string_view Text(int maxLength) {
        const std::size_t start = _offset;
        // Nearly every length fits in one group.
        std::uint32_t length;
        if (_offset < _size && _data[_offset] < 0x80) {
            length = _data[_offset++];
        } else {
            length = LongLength(start);
        }
        if (length > static_cast<std::uint32_t>(maxLength)) [[unlikely]]
            TooLong(start, length);
        const auto* bytes = reinterpret_cast<const char*>(Take(length));
        std::string_view text(bytes, length);
        if (!IsValidUtf8(text)) [[unlikely]]
            Fail(FormatErrorCode::InvalidString, start, "not UTF-8");
        return text;
    }

    [[noreturn]] static void Fail(FormatErrorCode code, std::size_t offset,
                                  const std::string& detail) {
        throw FormatError(code, offset, detail);
    }

private:
    [[gnu::noinline]] std::uint32_t LongLength(std::size_t start) {
        std::uint32_t length = 0;
        for (int group = 0;; ++group) {
            const std::uint8_t byte = U8();
            if (group == 4 && byte > 0x07)
                Fail(FormatErrorCode::InvalidValue, start, "string length above 2^31-1");
            length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
            if ((byte & 0x80) == 0) return length;
        }
    }
    [[noreturn, gnu::noinline, gnu::cold]] static void TooLong(std::size_t start,
                                                               std::uint32_t length) {
        Fail(FormatErrorCode::LimitExceeded, start,
             "string of " + std::to_string(length) + " bytes");
    }

    // Every field read checks this first: the message is built out of line, so that the check
    // itself stays a compare and a branch where it is used.
    void Need(std::size_t count) const {
        if (count > Remaining()) [[unlikely]]
            Truncated(_offset, count, Remaining());
    }
    [[noreturn, gnu::noinline, gnu::cold]] static void Truncated(std::size_t offset,
                                                                 std::size_t count,
                                                                 std::size_t remaining) {
        Fail(FormatErrorCode::Truncated, offset,
             "needs " + std::to_string(count) + " bytes, " + std::to_string(remaining) + " left");
    }

    // One unaligned load where the host is little-endian: the byte loop, which the compiler
    // leaves as a loop, is most of the cost of reading a field.
    template <class T>
    T Load() {
        const std::uint8_t* at = Take(sizeof(T));
        T value;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&value, at, sizeof(T));
        } else {
            value = 0;
            for (std::size_t i = 0; i < sizeof(T); ++i)
                value = static_cast<T>(value | static_cast<T>(T{at[i]} << (8 * i)));
        }
        return value;
    }

    const std::uint8_t* _data;
    std::size_t _size;
    std::size_t _offset = 0;
};

}  // namespace engine::nrbf
