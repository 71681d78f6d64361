#include "engine/serialization/internal/GraphBuilder.h"

#include <algorithm>
#include <string>

#include "engine/serialization/Array.h"
#include "engine/serialization/ClassInstance.h"
#include "engine/serialization/FormatError.h"
#include "engine/serialization/internal/RecordParserImpl.h"

namespace engine::nrbf {

namespace {

using Code = FormatErrorCode;

}  // namespace

void GraphBuilder::UnsupportedPrimitive(PrimitiveType type, std::size_t offset) {
    throw FormatError(Code::Unsupported, offset,
                      "primitive type " + std::string(Name(type)) +
                          " (save data holds Boolean, Int32 and Single)");
}

Value GraphBuilder::ModelPrimitive(const PrimitiveValue& value, std::size_t offset) {
    switch (value.type) {
        case PrimitiveType::Boolean:
            return Value(value.AsBool());
        case PrimitiveType::Int32:
            return Value(value.AsInt32());
        case PrimitiveType::Single:
            return Value(value.AsSingle());
        default:
            UnsupportedPrimitive(value.type, offset);
    }
}

namespace {

// A strong hold on the object a slot refers to, back reference or not.
Value Strong(const Value& value) {
    if (!value.IsBackReference()) return value;
    if (value.Kind() == ValueKind::Array) return Value(value.AsArray());
    return Value(value.AsClass());
}

}  // namespace

// The parse loop, compiled here so that it calls this builder directly.
template void RecordParser::ParseDirect<GraphBuilder>(GraphBuilder& sink);

GraphBuilder::GraphBuilder(const ReadOptions& options) : _options(options) {}

void GraphBuilder::Reset(std::size_t inputSize) {
    Clear();
    _inputSize = inputSize;
    // Made before the tables, so that it sits below them in the heap: a block freed last at the
    // top of the heap can make the allocator hand the top back and ask for it again each read.
    if (_arena && _arena->IsUnshared())
        _arena->Rewind();
    else
        NewArena();
    const std::size_t objects = std::min<std::size_t>(inputSize / 24 + 16, 4096);
    _entries.reserve(objects);
    _pending.reserve(objects / 2);
    _edges.reserve(objects / 2);
    _open.reserve(8);
}

// Node records take a few bytes of the stream each and their nodes some tens of bytes of
// memory: a first block of twice the stream's size is all that most graphs need.
void GraphBuilder::NewArena() {
    _arena = GraphArena::Create(std::min<std::size_t>(2 * _inputSize, 32 * 1024));
}

void GraphBuilder::AddText(std::size_t bytes, std::size_t offset) {
    _textBytes += static_cast<std::int64_t>(bytes);
    if (_textBytes > _options.limits.maxTextBytes)
        throw FormatError(
            Code::LimitExceeded, offset,
            "more than " + std::to_string(_options.limits.maxTextBytes) + " bytes of text");
}

void GraphBuilder::Clear() {
    // Resolved references may tie objects into strong cycles that only the walk from the root
    // undoes, and objects the root does not reach are never walked. Emptying every object that
    // is not part of the returned graph frees them all, whatever went wrong and when. Each is
    // held by its entry meanwhile, so that emptying one cannot free another still to be emptied.
    const auto dropped = [&](std::size_t i) {
        const Entry& entry = _entries[i];
        if (!entry.isNode || !entry.slots) return false;
        return !(_handedOut && i < _depth.size() && _depth[i] != 0);
    };
    if (!_handedOut || _reached != _nodes) {
        for (std::size_t i = 0; i < _entries.size(); ++i)
            if (dropped(i) && _entries[i].homeParent != kNoEntry)
                _entries[i].value = Strong(Held(_entries[i]));
        for (std::size_t i = 0; i < _entries.size(); ++i)
            if (dropped(i) && !_entries[i].value.IsNull()) _entries[i].slots->clear();
    }
    _handedOut = false;
    _nodes = 0;
    _reached = 0;
    _depth.clear();
    _textBytes = 0;
    _entries.clear();
    _open.clear();
    _edges.clear();
    _pending.clear();
    _layouts.clear();
    _collapse.clear();
    for (auto& scratch : _scratch) scratch.clear();
    _scratchDepth = 0;
    if (_arena) _arena->EndBuild();
}

void GraphBuilder::Misfit(const DeclaredType& declared, const Value& value, std::size_t offset) {
    throw FormatError(
        Code::InvalidValue, offset,
        "a slot declared " + Describe(declared) + " holds a " + std::string(Name(value.Kind())));
}

void GraphBuilder::Deliver(std::uint32_t child) {
    if (_open.empty()) return;  // a record at the top level stays with its entry
    Entry& entry = _entries[child];
    CheckFits(NextSlotType(), entry.value, entry.offset);
    const Open& parent = _open.back();
    const auto slot = static_cast<std::uint32_t>(parent.slots->size());
    if (!entry.isNode) {
        parent.slots->push_back(entry.value);
        return;
    }
    _edges.push_back({parent.entry, slot, child, false, entry.offset});
    TakeOver(parent.slots->emplace_back(), entry, parent.entry, slot);
}

// Moving a node rather than copying its pointer keeps its count alone: a node is counted once for
// each slot that holds it, and never for the entry as well.
void GraphBuilder::TakeOver(Value& slot, Entry& entry, std::uint32_t parent, std::uint32_t index) {
    if (entry.isRoot || entry.homeParent != kNoEntry) {
        slot = Held(entry);
        return;
    }
    slot = std::move(entry.value);
    entry.homeParent = parent;
    entry.homeSlot = index;
}

DeclaredType GraphBuilder::ToDeclaredType(const WireType& type, std::size_t offset) const {
    DeclaredType declared;
    declared.kind = type.kind;
    declared.primitive = type.primitive;
    declared.className = std::string(type.className);
    declared.library = std::string(type.libraryName);
    const bool primitive =
        type.kind == BinaryType::Primitive || type.kind == BinaryType::PrimitiveArray;
    if (primitive && !IsModelPrimitive(type.primitive))
        throw FormatError(Code::Unsupported, offset,
                          "primitive type " + std::string(Name(type.primitive)) +
                              " (save data holds Boolean, Int32 and Single)");
    return declared;
}

std::uint32_t GraphBuilder::LayoutFor(const ClassMeta& meta, std::size_t offset) {
    if (meta.index < _layouts.size() && _layouts[meta.index]) return meta.index;
    auto layout = MakeNode<ClassLayout>();
    layout->name = std::string(meta.name);
    layout->library = std::string(meta.libraryName);
    layout->members.reserve(meta.memberNames.size());
    for (std::size_t i = 0; i < meta.memberNames.size(); ++i)
        layout->members.push_back(
            {std::string(meta.memberNames[i]), ToDeclaredType(meta.memberTypes[i], offset)});
    if (meta.index >= _layouts.size()) {
        _layouts.resize(meta.index + 1);
        _collapse.resize(meta.index + 1, Collapse::None);
    }
    _collapse[meta.index] = CollapseFor(*layout);
    _layouts[meta.index] = std::move(layout);
    return meta.index;
}

// Entries come in the parser's object order, so an entry's index is its object index.
void GraphBuilder::ClassBegin(std::size_t offset, RecordType, std::int32_t objectId, std::int32_t,
                              const ClassMeta& meta) {
    const std::uint32_t layoutIndex = LayoutFor(meta, offset);
    const std::shared_ptr<const ClassLayout>& layout = _layouts[layoutIndex];
    const Collapse collapse = _collapse[layoutIndex];
    const bool valueType = objectId < 0;  // only structs written inline get negative ids
    const auto index = static_cast<std::uint32_t>(_entries.size());
    Entry& entry = _entries.emplace_back(offset, false);
    ++_nodes;
    entry.isRoot = objectId == _rootId;
    if (collapse != Collapse::None) {
        if (_scratchDepth == _scratch.size()) _scratch.emplace_back();
        entry.slots = &_scratch[_scratchDepth++];
        entry.slots->clear();
    } else {
        auto instance = MakeNode<ClassInstance>();
        instance->layout = layout;
        instance->isValueType = valueType;
        instance->values.reserve(meta.memberNames.size());
        entry.slots = &instance->values;
        entry.value = Value(std::move(instance));
    }
    // Built in place: a copy of a temporary would be read back wider than it was written.
    _open.emplace_back(index, entry.slots, layout.get(), nullptr, collapse, valueType, layoutIndex);
}

GraphBuilder::Collapse GraphBuilder::CollapseFor(const ClassLayout& layout) const {
    const auto named = [&](std::initializer_list<std::string_view> names) {
        if (layout.members.size() != names.size()) return false;
        std::size_t i = 0;
        for (std::string_view name : names)
            if (layout.members[i++].name != name) return false;
        return true;
    };
    const Surrogates& names = _options.surrogates;
    if (layout.IsSystemClass() &&
        (layout.name == "System.Boolean" || layout.name == "System.Int32" ||
         layout.name == "System.Single") &&
        named({"m_value"}))
        return Collapse::Boxed;
    if (layout.name == names.vector3.name && layout.library == names.vector3.library &&
        named({"x", "y", "z"}))
        return Collapse::Vector3;
    if (layout.name == names.quaternion.name && layout.library == names.quaternion.library &&
        named({"x", "y", "z", "w"}))
        return Collapse::Quaternion;
    return Collapse::None;
}

Value GraphBuilder::Collapsed(Collapse collapse, const ClassLayout& layout,
                              const std::vector<Value>& v) {
    const auto allFloats = [&] {
        for (const Value& value : v)
            if (value.Kind() != ValueKind::Float) return false;
        return true;
    };
    switch (collapse) {
        case Collapse::Boxed: {
            const ValueKind kind = v[0].Kind();
            const bool fits = (layout.name == "System.Boolean" && kind == ValueKind::Bool) ||
                              (layout.name == "System.Int32" && kind == ValueKind::Int32) ||
                              (layout.name == "System.Single" && kind == ValueKind::Float);
            return fits ? v[0] : Value();
        }
        case Collapse::Vector3:
            if (!allFloats()) return {};
            return Value(Vector3Value{v[0].AsFloat(), v[1].AsFloat(), v[2].AsFloat()});
        case Collapse::Quaternion:
            if (!allFloats()) return {};
            return Value(
                QuaternionValue{v[0].AsFloat(), v[1].AsFloat(), v[2].AsFloat(), v[3].AsFloat()});
        case Collapse::None:
            break;
    }
    return {};
}

// A boxed primitive, vector or quaternion is a value, not an object: references to it get
// copies. A class that only looked like one becomes an instance after all.
void GraphBuilder::Complete(const Open& open) {
    if (open.collapse == Collapse::None) return;
    Entry& entry = _entries[open.entry];
    --_scratchDepth;
    Value collapsed = Collapsed(open.collapse, *open.layout, *open.slots);
    if (!collapsed.IsNull()) {
        entry.value = collapsed;
        entry.isNode = false;
        --_nodes;
        entry.slots = nullptr;
        return;
    }
    auto instance = MakeNode<ClassInstance>();
    instance->layout = _layouts[open.layoutIndex];
    instance->isValueType = open.valueType;
    instance->values = std::move(*open.slots);
    entry.slots = &instance->values;
    entry.value = Value(std::move(instance));
}

void GraphBuilder::ClassEnd() {
    const Open open = _open.back();
    _open.pop_back();
    Complete(open);
    Deliver(open.entry);
}

void GraphBuilder::ArrayBegin(std::size_t offset, const ArrayInfo& info) {
    auto array = MakeNode<Array>();
    array->element = ToDeclaredType(info.element, offset);
    // Every item but a null run takes at least a byte: reserve no more than the bytes left.
    const std::size_t bytesLeft = _inputSize > offset ? _inputSize - offset : 0;
    array->items.reserve(std::min<std::size_t>(static_cast<std::size_t>(info.length), bytesLeft));
    const auto index = static_cast<std::uint32_t>(_entries.size());
    Entry& entry = _entries.emplace_back(offset, false);
    entry.slots = &array->items;
    ++_nodes;
    entry.isRoot = info.objectId == _rootId;
    const DeclaredType* element = &array->element;
    entry.value = Value(std::move(array));
    _open.emplace_back(index, entry.slots, nullptr, element, Collapse::None, false, 0u);
}

void GraphBuilder::ArrayEnd() {
    const std::uint32_t index = _open.back().entry;
    _open.pop_back();
    Deliver(index);
}

void GraphBuilder::PrimitiveItems(std::size_t offset, PrimitiveType type, std::int32_t count,
                                  const std::uint8_t* raw) {
    std::vector<Value>& items = *_open.back().slots;
    const std::size_t size = FixedSize(type);
    items.reserve(items.size() + static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        PrimitiveValue value;
        value.type = type;
        for (std::size_t b = 0; b < size; ++b)
            value.bits |= std::uint64_t{raw[static_cast<std::size_t>(i) * size + b]} << (8 * b);
        items.push_back(ModelPrimitive(value, offset + static_cast<std::size_t>(i) * size));
    }
}

void GraphBuilder::Null(std::size_t, RecordType, std::int32_t count) {
    std::vector<Value>& slots = *_open.back().slots;
    slots.resize(slots.size() + static_cast<std::size_t>(count));
}

void GraphBuilder::ResolveReferences(const RecordParser& parser) {
    for (const Pending& pending : _pending) {
        const std::uint32_t target = parser.ObjectIndex(pending.id);
        if (target == IdMap::kNone || target >= _entries.size())  // the parser rejects these
            throw FormatError(Code::UnknownId, pending.offset, "reference to an unknown id");
        Entry& found = _entries[target];
        // A reference leaves a null in its slot, so the object holding it never collapsed.
        if (!_entries[pending.parent].slots)
            throw FormatError(Code::InvalidValue, pending.offset, "reference inside a value");
        Value& slot = (*_entries[pending.parent].slots)[pending.slot];
        if (found.isString) {
            AddText(found.text.size(), pending.offset);
            slot = Value(found.text);
        } else if (found.isNode) {
            TakeOver(slot, found, pending.parent, pending.slot);
        } else {
            slot = found.value;
        }
        if (found.isNode)
            _edges.push_back({pending.parent, pending.slot, target, false, pending.offset});
        CheckFits(*pending.declared, slot, pending.offset);
    }
}

// Depth is the longest chain of objects from the root along references that do not close a
// cycle. Streams are written breadth-first, so references nearly always point forward (to a
// later object): then there is no cycle, stream order is a topological order and one pass over
// the edges finds every depth. Only a stream with a backward reference needs the full walk.
void GraphBuilder::WalkFrom(std::uint32_t root) {
    const auto before = [](const Edge& a, const Edge& b) {
        return a.parent != b.parent ? a.parent < b.parent : a.slot < b.slot;
    };
    if (!std::is_sorted(_edges.begin(), _edges.end(), before))
        std::sort(_edges.begin(), _edges.end(), before);
    _depth.assign(_entries.size(), 0);
    _depth[root] = 1;
    _reached = 1;
    const bool forward = std::all_of(_edges.begin(), _edges.end(),
                                     [](const Edge& edge) { return edge.child > edge.parent; });
    if (forward) {
        for (const Edge& edge : _edges) Deepen(edge);
        return;
    }
    MarkCycles(root);
    // Finishing order reversed is a topological order of the edges that remain.
    for (auto node = _finished.rbegin(); node != _finished.rend(); ++node)
        for (std::uint32_t e = _firstEdge[*node]; e < _firstEdge[*node + 1]; ++e)
            if (!_edges[e].closesCycle) Deepen(_edges[e]);
}

void GraphBuilder::Deepen(const Edge& edge) {
    const std::uint32_t depth = _depth[edge.parent];
    if (depth == 0) return;  // not reached from the root
    if (depth >= static_cast<std::uint32_t>(_options.limits.maxDepth))
        throw FormatError(Code::LimitExceeded, edge.offset,
                          "values nested deeper than " + std::to_string(_options.limits.maxDepth));
    if (_depth[edge.child] == 0) ++_reached;
    _depth[edge.child] = std::max(_depth[edge.child], depth + 1);
}

// Depth-first from the root in slot order: a reference to an object still on the path closes a
// cycle. It is an error, or becomes a back reference when cycles are allowed.
void GraphBuilder::MarkCycles(std::uint32_t root) {
    _firstEdge.assign(_entries.size() + 1, 0);
    for (const Edge& edge : _edges) ++_firstEdge[edge.parent + 1];
    for (std::size_t i = 1; i < _firstEdge.size(); ++i) _firstEdge[i] += _firstEdge[i - 1];

    enum : std::uint8_t { Unseen, OnPath, Done };
    _state.assign(_entries.size(), Unseen);
    _finished.clear();
    struct Step {
        std::uint32_t entry;
        std::uint32_t nextEdge;
    };
    std::vector<Step> path;
    path.push_back({root, _firstEdge[root]});
    _state[root] = OnPath;
    while (!path.empty()) {
        Step& step = path.back();
        if (step.nextEdge == _firstEdge[step.entry + 1]) {
            _state[step.entry] = Done;
            _finished.push_back(step.entry);
            path.pop_back();
            continue;
        }
        Edge& edge = _edges[step.nextEdge++];
        if (_state[edge.child] == Unseen) {
            _state[edge.child] = OnPath;
            path.push_back({edge.child, _firstEdge[edge.child]});  // `step` is not used after this
        } else if (_state[edge.child] == OnPath) {
            if (!_options.allowCycles)
                throw FormatError(Code::Cycle, edge.offset,
                                  "reference back to an enclosing object");
            edge.closesCycle = true;
            (*_entries[edge.parent].slots)[edge.slot].MakeBackReference();
        }
    }
}

Value GraphBuilder::Finish(const RecordParser& parser) {
    const std::uint32_t root = parser.ObjectIndex(parser.RootId());
    if (root == IdMap::kNone || root >= _entries.size())
        throw FormatError(Code::UnknownId, 1, "no root object");
    ResolveReferences(parser);
    if (_entries[root].isNode) WalkFrom(root);
    _handedOut = true;
    // A string's entry keeps only its text (the value went to the slot that holds it).
    if (_entries[root].isString) return Value(_entries[root].text);
    return _entries[root].value;
}

}  // namespace engine::nrbf
