/*
 * Gives each error code a short fixed phrase and builds the full exception message from it, so the
 * text and the code cannot disagree.
 */
#include "engine/serialization/FormatError.h"

namespace engine::nrbf {

std::string_view Name(FormatErrorCode code) {
    switch (code) {
        case FormatErrorCode::Truncated:
            return "truncated";
        case FormatErrorCode::BadHeader:
            return "bad header";
        case FormatErrorCode::UnknownRecordType:
            return "unknown record type";
        case FormatErrorCode::UnexpectedRecord:
            return "unexpected record";
        case FormatErrorCode::UnknownTypeCode:
            return "unknown type code";
        case FormatErrorCode::InvalidValue:
            return "invalid value";
        case FormatErrorCode::InvalidString:
            return "invalid string";
        case FormatErrorCode::LimitExceeded:
            return "limit exceeded";
        case FormatErrorCode::DuplicateId:
            return "duplicate id";
        case FormatErrorCode::UnknownId:
            return "unknown id";
        case FormatErrorCode::Cycle:
            return "reference cycle";
        case FormatErrorCode::Unsupported:
            return "unsupported";
        case FormatErrorCode::TrailingData:
            return "trailing data";
    }
    // Reached only by a number cast to the enumeration that matches no enumerator, since every
    // named code returns above.
    return "?";
}

// Truncated at offset 12 with detail x reads: NRBF truncated at offset 12: x. The code and offset
// are also kept apart, so callers need not parse the text.
FormatError::FormatError(FormatErrorCode code, std::size_t offset, const std::string& detail)
    : std::runtime_error("NRBF " + std::string(Name(code)) + " at offset " +
                         std::to_string(offset) + ": " + detail),
      _code(code),
      _offset(offset) {}

}  // namespace engine::nrbf
