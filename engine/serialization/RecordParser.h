#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string_view>
#include <vector>

#include "engine/serialization/ByteReader.h"
#include "engine/serialization/IdMap.h"
#include "engine/serialization/Limits.h"
#include "engine/serialization/RecordSink.h"

namespace engine::nrbf {

// The safe half of the reader: walks an untrusted stream record by record and reports each to a
// sink. It never recurses (nesting lives on an explicit stack bounded by the depth limit), never
// allocates from a declared length before the bytes for it are there, and checks what the format
// demands: header first with version 1.0, known record and type codes only, records only where
// they may stand, unique ids, libraries and class metadata defined before use, null runs that fit
// their array, references that resolve (to objects that are not inline values), an existing
// root, the end record last. Any failure is a FormatError.
class RecordParser {
public:
    RecordParser(std::span<const std::uint8_t> bytes, const Limits& limits);

    void Parse(RecordSink& sink);
    std::int32_t RootId() const { return _header.rootId; }

private:
    struct Frame {
        bool isClass = false;
        std::int32_t objectId = 0;
        std::uint32_t meta = 0;      // class: index into _metas
        std::uint32_t next = 0;      // class: next member
        std::int64_t remaining = 0;  // array: items still to come
        WireType element;            // array: item type
    };
    struct ObjectInfo {
        std::size_t offset = 0;
        std::uint32_t meta = IdMap::kNone;  // class records only
    };
    struct PendingReference {
        std::int32_t id;
        std::size_t offset;
    };

    void ReadHeader(RecordSink& sink);
    bool ReadTopLevel(RecordSink& sink);
    void StepClass(RecordSink& sink);
    void StepArray(RecordSink& sink);
    // Reads the record for one member or item declared `declared`; returns how many items it
    // stands for (a null run stands for many).
    std::int64_t ReadValue(RecordSink& sink, BinaryType declared, std::int64_t itemsLeft);
    void ReadLibrary(std::size_t offset, RecordSink& sink);
    void ReadClass(RecordType record, std::size_t offset, bool topLevel, RecordSink& sink);
    std::uint32_t ReadClassMeta(RecordType record, std::size_t offset);
    WireType ReadTypeExtra(BinaryType kind);
    std::string_view ClassName();
    std::string_view LibraryName(std::int32_t id, std::size_t offset) const;
    void ReadArray(RecordType record, std::size_t offset, bool topLevel, RecordSink& sink);
    void ReadPrimitiveItems(const ArrayInfo& array, std::size_t offset, RecordSink& sink);
    PrimitiveType ReadPrimitiveType();
    PrimitiveValue ReadPrimitive(PrimitiveType type);
    void ReadReference(std::size_t offset, RecordSink& sink);
    void RegisterObject(std::int32_t id, std::size_t offset, std::uint32_t meta, bool topLevel);
    void CountRecord(std::size_t offset);
    void AddElements(std::int64_t count, std::size_t offset);
    void Push(Frame frame, std::size_t offset);
    void CheckAfterEnd(std::size_t endOffset);

    ByteReader _in;
    Limits _limits;
    HeaderInfo _header;
    std::vector<Frame> _frames;
    std::deque<ClassMeta> _metas;
    std::vector<ObjectInfo> _objects;
    IdMap _objectIds;
    std::vector<std::string_view> _libraries;
    IdMap _libraryIds;
    std::vector<PendingReference> _references;
    std::int64_t _records = 0;
    std::int64_t _elements = 0;
};

}  // namespace engine::nrbf
