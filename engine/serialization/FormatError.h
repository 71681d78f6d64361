#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::nrbf {

// What was wrong with a stream; tests and callers branch on it, people read the message.
enum class FormatErrorCode {
    Truncated,          // the stream ends inside a record
    BadHeader,          // no header record first, or a version other than 1.0
    UnknownRecordType,  // a record type byte the format does not define
    UnexpectedRecord,   // a defined record where it may not stand (or a remoting record)
    UnknownTypeCode,    // a binary, primitive or array type byte the format does not define
    InvalidValue,       // a field out of its range: negative count, bad boolean, zero null run...
    InvalidString,      // a string that is not well-formed UTF-8
    LimitExceeded,      // depth, record count, array length, string length or member count
    DuplicateId,        // an object or library id defined twice
    UnknownId,          // a reference, metadata id, library id or root id that is never defined
    Cycle,              // a reference cycle the caller does not accept or that cannot exist
    Unsupported,        // valid in the format, but outside the value model (e.g. Double)
    TrailingData,       // bytes after the end record, or no end record
};

std::string_view Name(FormatErrorCode code);

// Thrown by the reader for every damaged or unacceptable stream. The offset is the byte position
// of the record (or field) at fault, counted from the start of the stream.
class FormatError : public std::runtime_error {
public:
    FormatError(FormatErrorCode code, std::size_t offset, const std::string& detail);

    FormatErrorCode Code() const { return _code; }
    std::size_t Offset() const { return _offset; }

private:
    FormatErrorCode _code;
    std::size_t _offset;
};

// Thrown by the writer for a value graph that cannot be written (a member whose value does not
// fit its declared type, an unsupported primitive type, invalid UTF-8...).
class WriteError : public std::invalid_argument {
public:
    explicit WriteError(const std::string& what) : std::invalid_argument(what) {}
};

}  // namespace engine::nrbf

namespace engine::nrbf {

// Thrown when a value is read as a kind it does not hold (AsInt32 on a string...).
class ValueKindError : public std::logic_error {
public:
    explicit ValueKindError(const std::string& what) : std::logic_error(what) {}
};

}  // namespace engine::nrbf
