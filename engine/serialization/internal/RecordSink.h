#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/serialization/internal/Records.h"

namespace engine::nrbf {

// Receives a stream record by record, in stream order, from RecordParser. Offsets are the byte
// positions of the records. Objects (ClassBegin, ArrayBegin, String) arrive in the order of
// their indices in RecordParser::ObjectIndex. Begin/End calls nest exactly; the values between a
// ClassBegin and its ClassEnd are its members in order, those between ArrayBegin and ArrayEnd its
// items (a null run stands for `count` items). Everything the parser reports has already been
// checked.
class RecordSink {
public:
    virtual ~RecordSink() = default;

    virtual void Header(std::size_t /*offset*/, const HeaderInfo& /*header*/) {}
    virtual void Library(std::size_t /*offset*/, std::int32_t /*id*/, std::string_view /*name*/) {}
    // metadataId is the id of the record that described the class (the object's own id unless
    // the record is a ClassWithId).
    virtual void ClassBegin(std::size_t offset, RecordType record, std::int32_t objectId,
                            std::int32_t metadataId, const ClassMeta& meta) = 0;
    virtual void ClassEnd() = 0;
    virtual void ArrayBegin(std::size_t offset, const ArrayInfo& array) = 0;
    virtual void ArrayEnd() = 0;
    // `count` fixed-size raw items of a primitive array, little-endian, `FixedSize(type)` each.
    virtual void PrimitiveItems(std::size_t offset, PrimitiveType type, std::int32_t count,
                                const std::uint8_t* raw) = 0;
    virtual void String(std::size_t offset, std::int32_t objectId, std::string_view text) = 0;
    // typedRecord: a MemberPrimitiveTyped record, as opposed to a raw member or item.
    virtual void Primitive(std::size_t offset, const PrimitiveValue& value, bool typedRecord) = 0;
    virtual void Null(std::size_t offset, RecordType record, std::int32_t count) = 0;
    virtual void Reference(std::size_t offset, std::int32_t idRef) = 0;
    virtual void End(std::size_t /*offset*/) {}
};

}  // namespace engine::nrbf
