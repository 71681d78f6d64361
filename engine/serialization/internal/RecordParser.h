#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Limits.h"
#include "engine/serialization/internal/ByteReader.h"
#include "engine/serialization/internal/IdMap.h"
#include "engine/serialization/internal/RecordSink.h"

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
    // A parser to Reset() for each stream: its tables keep their memory from one to the next.
    explicit RecordParser(const Limits& limits);

    void Reset(std::span<const std::uint8_t> bytes);

    void Parse(RecordSink& sink);
    // The same parse calling a final sink class directly, so that its calls inline. The loop's
    // definition is in RecordParserImpl.h; a sink's own source file instantiates it.
    template <class FinalSink>
    void ParseDirect(FinalSink& sink);

    std::int32_t RootId() const { return _header.rootId; }
    // The index of an object among the objects reported so far (IdMap::kNone if undefined).
    std::uint32_t ObjectIndex(std::int32_t id) const { return _objectIds.Find(id); }

private:
    struct Frame {
        bool isClass = false;
        std::int32_t objectId = 0;
        const ClassMeta* meta = nullptr;  // class: its metadata (deque elements stay put)
        std::uint32_t next = 0;           // class: next member
        std::int64_t remaining = 0;       // array: items still to come
        WireType element;                 // array: item type
    };
    struct ObjectInfo {
        std::size_t offset = 0;
        std::uint32_t meta = IdMap::kNone;  // class records only
    };
    struct PendingReference {
        std::int32_t id;
        std::size_t offset;
    };

    template <class Sink>
    bool ReadTopLevel(Sink& sink);
    template <class Sink>
    void StepClass(Sink& sink);
    template <class Sink>
    void StepArray(Sink& sink);
    // Reads the record for one member or item declared `declared`; returns how many items it
    // stands for (a null run stands for many).
    template <class Sink>
    std::int64_t ReadValue(Sink& sink, BinaryType declared, std::int64_t itemsLeft);
    // `boxed`: the record stands for an object of its own (at the top level or in an object
    // slot), which cannot take the negative id of a struct written in place.
    template <class Sink>
    void ReadClass(RecordType record, std::size_t offset, bool boxed, Sink& sink);
    template <class Sink>
    void ReadArray(RecordType record, std::size_t offset, bool topLevel, Sink& sink);
    template <class Sink>
    void ReadPrimitiveItems(const ArrayInfo& array, std::size_t offset, Sink& sink);
    template <class Sink>
    void ReadString(std::size_t offset, bool topLevel, Sink& sink);

    void ReadHeader();
    void ReadLibrary(std::size_t offset, std::int32_t& id, std::string_view& name);
    std::uint32_t ClassWithIdMeta(std::size_t offset, std::int32_t metadataId) const;
    std::uint32_t ReadClassMeta(RecordType record, std::size_t offset);
    WireType ReadTypeExtra(BinaryType kind);
    std::string_view ClassName();
    std::string_view LibraryName(std::int32_t id, std::size_t offset) const;
    ArrayInfo ReadArrayInfo(RecordType record, std::size_t offset);
    PrimitiveType ReadPrimitiveType() {
        const std::size_t at = _in.Offset();
        const std::uint8_t code = _in.U8();
        if (!IsValuePrimitiveType(code)) [[unlikely]]
            BadPrimitiveType(at, code);
        return static_cast<PrimitiveType>(code);
    }
    [[noreturn]] static void BadPrimitiveType(std::size_t at, std::uint8_t code);
    // The value model's three primitives inline; the rest out of line.
    PrimitiveValue ReadPrimitive(PrimitiveType type) {
        PrimitiveValue value;
        value.type = type;
        if (type == PrimitiveType::Int32 || type == PrimitiveType::Single) {
            value.bits = _in.U32();
            return value;
        }
        if (type == PrimitiveType::Boolean) {
            const std::size_t at = _in.Offset();
            const std::uint8_t byte = _in.U8();
            if (byte > 1) [[unlikely]]
                BadBoolean(at, byte);
            value.bits = byte;
            return value;
        }
        return ReadOtherPrimitive(type);
    }
    [[noreturn]] static void BadBoolean(std::size_t at, std::uint8_t byte);
    PrimitiveValue ReadOtherPrimitive(PrimitiveType type);
    void CheckNullRun(std::size_t offset, std::int64_t count, std::int64_t itemsLeft) const;
    void CheckReference(std::size_t offset, std::int32_t id);
    void RegisterObject(std::int32_t id, std::size_t offset, std::uint32_t meta, bool topLevel) {
        if (id == 0 || (topLevel && id < 0)) InvalidObjectId(id, offset);
        if (!_objectIds.Insert(id, static_cast<std::uint32_t>(_objects.size())))
            DuplicateObjectId(id, offset);
        _objects.push_back({offset, meta});
    }
    [[noreturn]] void InvalidObjectId(std::int32_t id, std::size_t offset) const;
    [[noreturn]] void DuplicateObjectId(std::int32_t id, std::size_t offset) const;
    void CountRecord(std::size_t offset) {
        if (++_records > _limits.maxRecords) TooManyRecords(offset);
    }
    [[noreturn]] void TooManyRecords(std::size_t offset) const;
    void AddElements(std::int64_t count, std::size_t offset);
    // A new innermost frame, default-initialised, for the caller to fill in place: a frame built
    // aside and copied in is read back wider than it was written, which stalls on every object.
    Frame& Push(std::size_t offset) {
        if (static_cast<int>(_frames.size()) >= _limits.maxDepth) TooDeep(offset);
        return _frames.emplace_back();
    }
    [[noreturn]] void TooDeep(std::size_t offset) const;
    void CheckAfterEnd(std::size_t endOffset);

    ByteReader _in{{}};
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
