#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/serialization/ClassInstance.h"
#include "engine/serialization/ClassLayout.h"
#include "engine/serialization/Reader.h"
#include "engine/serialization/internal/GraphArena.h"
#include "engine/serialization/internal/IdMap.h"
#include "engine/serialization/internal/RecordParser.h"
#include "engine/serialization/internal/RecordSink.h"

namespace engine::nrbf {

// Turns the parser's records into the value model. Objects are collected by id while the stream
// is read; references are resolved after the end record (they may point forward), and a walk
// from the root then enforces the depth limit along references and finds the references that
// close cycles (an error, or back references when the caller allows cycles).
class GraphBuilder final : public RecordSink {
public:
    explicit GraphBuilder(const ReadOptions& options);

    // Before each stream; tables keep their memory from one stream to the next.
    void Reset(std::size_t inputSize);
    // The root object's value once `parser` is done with this builder.
    Value Finish(const RecordParser& parser);
    // Lets go of every object of the last stream (Finish's result lives on by itself).
    void Clear();
    ~GraphBuilder() override { Clear(); }

    void Header(std::size_t, const HeaderInfo& header) override { _rootId = header.rootId; }
    void ClassBegin(std::size_t offset, RecordType record, std::int32_t objectId,
                    std::int32_t metadataId, const ClassMeta& meta) override;
    void ClassEnd() override;
    void ArrayBegin(std::size_t offset, const ArrayInfo& array) override;
    void ArrayEnd() override;
    void PrimitiveItems(std::size_t offset, PrimitiveType type, std::int32_t count,
                        const std::uint8_t* raw) override;
    // The three value records of every object are defined below, inline in the parse loop.
    void String(std::size_t offset, std::int32_t objectId, std::string_view text) override;
    void Primitive(std::size_t offset, const PrimitiveValue& value, bool typedRecord) override;
    void Null(std::size_t offset, RecordType record, std::int32_t count) override;
    void Reference(std::size_t offset, std::int32_t idRef) override;

private:
    static constexpr std::uint32_t kNoEntry = IdMap::kNone;

    // An object of the stream. A node is held by its entry until a slot takes it over: the slot
    // of its record when it stands inside another object, else the first reference to it. The
    // root stays with its entry, so that turning references into back references can never
    // leave it without an owner.
    struct Entry {
        // Every field set by name: zeroing the whole entry first costs more than the entry.
        Entry(std::size_t at, bool string) noexcept
            : offset(at), isString(string), isNode(!string) {}

        Value value;                          // the object, or the value it collapsed to
        std::vector<Value>* slots = nullptr;  // members or items of an array or class node
        std::string_view text;                // strings
        std::size_t offset = 0;
        std::uint32_t homeParent = kNoEntry;  // the slot holding the node, once one does
        std::uint32_t homeSlot = 0;
        bool isString = false;
        bool isNode = false;
        bool isRoot = false;
    };
    // An object whose members or items are still being read.
    // Layouts that may stand for a value rather than an object (a boxed primitive, a vector, a
    // quaternion): decided by names once per layout, confirmed by the values of each instance.
    enum class Collapse : std::uint8_t { None, Boxed, Vector3, Quaternion };
    struct Open {
        // A constructor rather than an aggregate: clang 14 cannot emplace aggregates.
        Open(std::uint32_t entry, std::vector<Value>* slots, const ClassLayout* layout,
             const DeclaredType* element, Collapse collapse, bool valueType,
             std::uint32_t layoutIndex)
            : entry(entry),
              slots(slots),
              layout(layout),
              element(element),
              collapse(collapse),
              valueType(valueType),
              layoutIndex(layoutIndex) {}
        std::uint32_t entry;
        std::vector<Value>* slots;
        const ClassLayout* layout;    // classes: member types
        const DeclaredType* element;  // arrays: item type
        // Not None: the members go to a scratch buffer, and an instance is made only if they
        // turn out not to collapse.
        Collapse collapse;
        bool valueType;
        std::uint32_t layoutIndex;
    };
    struct Edge {
        std::uint32_t parent;
        std::uint32_t slot;
        std::uint32_t child;
        bool closesCycle;
        std::size_t offset;
    };
    struct Pending {
        std::uint32_t parent;
        std::uint32_t slot;
        std::int32_t id;
        const DeclaredType* declared;
        std::size_t offset;
    };

    [[noreturn]] static void UnsupportedPrimitive(PrimitiveType type, std::size_t offset);
    static Value ModelPrimitive(const PrimitiveValue& value, std::size_t offset);
    // Puts a finished object into the slot of the object around it, if any.
    void Deliver(std::uint32_t child);
    // Where a node is now: its entry, or the slot that took it over.
    const Value& Held(const Entry& entry) const {
        if (entry.homeParent == kNoEntry) return entry.value;
        return (*_entries[entry.homeParent].slots)[entry.homeSlot];
    }
    void TakeOver(Value& slot, Entry& entry, std::uint32_t parent, std::uint32_t index);
    // The layout of a class record's metadata, made once per metadata; its index in _layouts.
    std::uint32_t LayoutFor(const ClassMeta& meta, std::size_t offset);
    DeclaredType ToDeclaredType(const WireType& type, std::size_t offset) const;
    Collapse CollapseFor(const ClassLayout& layout) const;
    static Value Collapsed(Collapse collapse, const ClassLayout& layout,
                           const std::vector<Value>& values);
    // Turns the members of a closed class into its value: an instance, or what it collapses to.
    void Complete(const Open& open);
    // The declared type of the next slot of the innermost open object.
    const DeclaredType& NextSlotType() const {
        const Open& parent = _open.back();
        if (parent.layout) return parent.layout->members[parent.slots->size()].type;
        return *parent.element;
    }
    static void CheckFits(const DeclaredType& declared, const Value& value, std::size_t offset) {
        // Object slots take anything: the common case costs one comparison.
        if (declared.kind != BinaryType::Object && !Fits(declared, value))
            Misfit(declared, value, offset);
    }
    [[noreturn]] static void Misfit(const DeclaredType& declared, const Value& value,
                                    std::size_t offset);
    void ResolveReferences(const RecordParser& parser);
    void WalkFrom(std::uint32_t root);
    void MarkCycles(std::uint32_t root);
    void Deepen(const Edge& edge);

    template <class T>
    std::shared_ptr<T> MakeNode() {
        return std::allocate_shared<T>(GraphArena::Allocator<T>(*_arena));
    }
    void NewArena();

    const ReadOptions& _options;
    // The nodes of the graph being built; kept for the next graph once the last one's are gone.
    GraphArena::Handle _arena;
    std::size_t _inputSize = 0;
    std::int32_t _rootId = 0;
    std::int64_t _textBytes = 0;
    bool _handedOut = false;   // Finish returned a graph: what the root reaches is the caller's
    std::size_t _nodes = 0;    // entries that are arrays or class instances
    std::size_t _reached = 0;  // of those, the ones the walk from the root reached
    void AddText(std::size_t bytes, std::size_t offset);
    std::vector<Entry> _entries;  // by object index (RecordParser::ObjectIndex)
    std::vector<Open> _open;
    std::vector<Edge> _edges;
    std::vector<Pending> _pending;
    std::vector<std::shared_ptr<const ClassLayout>> _layouts;  // by ClassMeta::index
    std::vector<Collapse> _collapse;                           // by ClassMeta::index
    // Member values of classes that may collapse, one buffer per nesting level, reused; a deque
    // so that a buffer stays where it is while deeper ones are added.
    std::deque<std::vector<Value>> _scratch;
    std::size_t _scratchDepth = 0;
    // Tables of the walk from the root, by entry.
    std::vector<std::uint32_t> _depth;
    std::vector<std::uint32_t> _firstEdge;
    std::vector<std::uint8_t> _state;
    std::vector<std::uint32_t> _finished;
};

inline void GraphBuilder::String(std::size_t offset, std::int32_t, std::string_view text) {
    AddText(text.size(), offset);
    Entry& entry = _entries.emplace_back(offset, true);
    entry.text = text;
    if (_open.empty()) return;  // a string as the root: Finish makes its value
    // The parser lets strings stand only in string and object slots: no check needed.
    _open.back().slots->emplace_back(text);
}

inline void GraphBuilder::Primitive(std::size_t offset, const PrimitiveValue& value, bool) {
    // A raw primitive has its slot's declared type, a typed one stands only in an object slot:
    // it always fits.
    std::vector<Value>& slots = *_open.back().slots;
    switch (value.type) {
        case PrimitiveType::Boolean:
            slots.emplace_back(value.AsBool());
            break;
        case PrimitiveType::Int32:
            slots.emplace_back(value.AsInt32());
            break;
        case PrimitiveType::Single:
            slots.emplace_back(value.AsSingle());
            break;
        default:
            UnsupportedPrimitive(value.type, offset);
    }
}

inline void GraphBuilder::Reference(std::size_t offset, std::int32_t idRef) {
    const Open& parent = _open.back();
    const auto slot = static_cast<std::uint32_t>(parent.slots->size());
    _pending.push_back({parent.entry, slot, idRef, &NextSlotType(), offset});
    parent.slots->emplace_back();
}

}  // namespace engine::nrbf
