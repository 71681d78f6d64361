#pragma once
// What the record parser reports: the stream's own descriptions, before any interpretation.
// Views point into the input buffer, which outlives the parse.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/serialization/FormatCodes.h"

namespace engine::nrbf {

struct HeaderInfo {
    std::int32_t rootId = 0;
    std::int32_t headerId = 0;
    std::int32_t majorVersion = 0;
    std::int32_t minorVersion = 0;
};

// A member type or an array's item type as the stream states it. For Class, the library id is
// resolved to its name already (libraries must be defined before use).
struct WireType {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;
    std::string_view className;
    std::int32_t libraryId = 0;
    std::string_view libraryName;
};

// The class information of a record that describes a class (everything but ClassWithId, which
// reuses one). Records without member types (SystemClassWithMembers, ClassWithMembers) get
// Object for every member: each of their values is then a record of its own.
struct ClassMeta {
    std::uint32_t index = 0;  // 0, 1, 2... in stream order: a key for sinks' own tables
    RecordType record = RecordType::ClassWithMembersAndTypes;
    std::string_view name;
    bool hasLibrary = false;
    std::int32_t libraryId = 0;
    std::string_view libraryName;
    bool hasTypes = false;
    std::vector<std::string_view> memberNames;
    std::vector<WireType> memberTypes;
};

struct ArrayInfo {
    RecordType record = RecordType::ArraySingleObject;
    std::int32_t objectId = 0;
    BinaryArrayType arrayType = BinaryArrayType::Single;
    std::int32_t length = 0;
    std::int32_t lowerBound = 0;
    WireType element;
};

// One primitive value of any of the format's primitive types, raw.
struct PrimitiveValue {
    PrimitiveType type = PrimitiveType::None;
    std::uint64_t bits = 0;  // little-endian value; the code point for Char
    std::string_view text;   // Decimal only: its text form

    bool AsBool() const { return bits != 0; }
    std::int32_t AsInt32() const { return static_cast<std::int32_t>(bits); }
    float AsSingle() const { return std::bit_cast<float>(static_cast<std::uint32_t>(bits)); }
    double AsDouble() const { return std::bit_cast<double>(bits); }
};

}  // namespace engine::nrbf
