#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/serialization/ClassLayout.h"
#include "engine/serialization/IdMap.h"
#include "engine/serialization/Reader.h"
#include "engine/serialization/RecordSink.h"

namespace engine::nrbf {

// Turns the parser's records into the value model. Objects are collected by id while the stream
// is read; references are resolved after the end record (they may point forward), and a walk
// from the root then enforces the depth limit along references and finds the references that
// close cycles (an error, or back references when the caller allows cycles).
class GraphBuilder final : public RecordSink {
public:
    GraphBuilder(const ReadOptions& options, std::size_t inputSize);

    // The root object's value once the parser is done.
    Value Finish(std::int32_t rootId);

    void ClassBegin(std::size_t offset, RecordType record, std::int32_t objectId,
                    std::int32_t metadataId, const ClassMeta& meta) override;
    void ClassEnd() override;
    void ArrayBegin(std::size_t offset, const ArrayInfo& array) override;
    void ArrayEnd() override;
    void PrimitiveItems(std::size_t offset, PrimitiveType type, std::int32_t count,
                        const std::uint8_t* raw) override;
    void String(std::size_t offset, std::int32_t objectId, std::string_view text) override;
    void Primitive(std::size_t offset, const PrimitiveValue& value, bool typedRecord) override;
    void Null(std::size_t offset, RecordType record, std::int32_t count) override;
    void Reference(std::size_t offset, std::int32_t idRef) override;

private:
    static constexpr std::uint32_t kNoEntry = IdMap::kNone;

    struct Entry {
        Value value;                          // the object, or the value it collapsed to
        std::vector<Value>* slots = nullptr;  // members or items of an array or class node
        std::string_view text;                // strings
        bool isString = false;
        bool isNode = false;
        std::size_t offset = 0;
    };
    // An object whose members or items are still being read.
    struct Open {
        std::uint32_t entry;
        std::vector<Value>* slots;
        const ClassLayout* layout;  // classes: member types
        const TypeSpec* element;    // arrays: item type
    };
    struct Edge {
        std::uint32_t parent;
        std::uint32_t slot;
        std::uint32_t child;
        std::size_t offset;
    };
    struct Pending {
        std::uint32_t parent;
        std::uint32_t slot;
        std::int32_t id;
        const TypeSpec* declared;
        std::size_t offset;
    };

    std::uint32_t AddEntry(std::int32_t id, Entry entry);
    void Deliver(Value value, std::uint32_t child, std::size_t offset);
    std::shared_ptr<const ClassLayout> LayoutFor(std::int32_t metadataId, const ClassMeta& meta,
                                                 std::size_t offset);
    TypeSpec ToTypeSpec(const WireType& type, std::size_t offset) const;
    Value Collapse(const ClassInstance& instance) const;
    // The declared type of the next slot of the innermost open object.
    const TypeSpec& NextSlotType() const;
    static void CheckFits(const TypeSpec& declared, const Value& value, std::size_t offset);
    void ResolveReferences();
    void WalkFrom(std::uint32_t root);

    ReadOptions _options;
    std::size_t _inputSize;
    std::vector<Entry> _entries;
    IdMap _ids;
    std::vector<Open> _open;
    std::vector<Edge> _edges;
    std::vector<Pending> _pending;
    std::vector<std::shared_ptr<const ClassLayout>> _layouts;
    IdMap _layoutIds;
};

}  // namespace engine::nrbf
