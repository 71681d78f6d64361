#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>

#include "engine/serialization/FormatError.h"
#include "engine/serialization/Reader.h"

namespace engine::nrbf {

// Error codes print by name in test failures.
inline void PrintTo(FormatErrorCode code, std::ostream* out) {
    *out << Name(code);
}

}  // namespace engine::nrbf

namespace engine::nrbf::test {

// The FormatError a read throws, or nothing when it succeeds. Any other exception escapes and
// fails the test: damage must always surface as a FormatError.
inline std::optional<FormatError> ReadError(std::span<const std::uint8_t> bytes,
                                            const ReadOptions& options = {}) {
    try {
        Read(bytes, options);
    } catch (const FormatError& error) {
        return error;
    }
    return std::nullopt;
}

}  // namespace engine::nrbf::test
