/*
 * Assembles values from parser callbacks with a stack of open objects: a begin call pushes one,
 * later calls append to its slot list, and the end call pops it and hands the finished value to
 * the object below. The number of slots already filled says which member or item comes next, so a
 * slot's type must be looked up before the append. References leave a null placeholder, and Finish
 * fills these once all ids are known, then walks the graph from the root. Objects are named by
 * their index in _entries, because that vector may move as it grows.
 */
#include "engine/serialization/GraphBuilder.h"

#include <algorithm>
#include <string>

#include "engine/serialization/Array.h"
#include "engine/serialization/ClassInstance.h"
#include "engine/serialization/FormatError.h"

namespace engine::nrbf {

namespace {

using Code = FormatErrorCode;

Value ModelPrimitive(const PrimitiveValue& value, std::size_t offset) {
    switch (value.type) {
        case PrimitiveType::Boolean: return Value(value.AsBool());
        case PrimitiveType::Int32: return Value(value.AsInt32());
        case PrimitiveType::Single: return Value(value.AsSingle());
        default:
            throw FormatError(Code::Unsupported, offset,
                              "primitive type " + std::string(Name(value.type)) +
                                  " (save data holds Boolean, Int32 and Single)");
    }
}

// Names must match in count and order, since Collapse then reads the floats by position. A member
// still waiting for a reference is null here, not a float, so an instance with pending slots never
// matches.
bool HasMembers(const ClassInstance& instance, std::initializer_list<std::string_view> names) {
    const auto& members = instance.layout->members;
    if (members.size() != names.size()) return false;
    std::size_t i = 0;
    for (std::string_view name : names) {
        if (members[i].name != name || instance.values[i].Kind() != ValueKind::Float) return false;
        ++i;
    }
    return true;
}

}  // namespace

GraphBuilder::GraphBuilder(const ReadOptions& options, std::size_t inputSize)
    : _options(options), _inputSize(inputSize), _ids(inputSize + 64), _layoutIds(inputSize + 64) {
    // A starting guess only: 800 input bytes reserve 116 entries, and the cap of 4096 keeps a
    // large input from claiming memory before it has produced objects.
    _entries.reserve(std::min<std::size_t>(inputSize / 8 + 16, 4096));
}

std::uint32_t GraphBuilder::AddEntry(std::int32_t id, Entry entry) {
    const auto index = static_cast<std::uint32_t>(_entries.size());
    _entries.push_back(std::move(entry));
    _ids.Insert(id, index);  // the parser has made sure ids are unique
    return index;
}

void GraphBuilder::CheckFits(const TypeSpec& declared, const Value& value, std::size_t offset) {
    if (!Fits(declared, value))
        throw FormatError(Code::InvalidValue, offset,
                          "a slot declared " + Describe(declared) + " holds a " +
                              std::string(Name(value.Kind())));
}

// The count of filled slots is the index of the next one: with two members read, this gives the
// type of member 2, counted from zero. Calling it with every member filled would read past the
// layout.
const TypeSpec& GraphBuilder::NextSlotType() const {
    const Open& parent = _open.back();
    if (parent.layout) return parent.layout->members[parent.slots->size()].type;
    return *parent.element;
}

// Puts a finished value in the next slot of the innermost open object. With nothing open, an
// object's value stays in its entry, where Finish or a reference finds it.
void GraphBuilder::Deliver(Value value, std::uint32_t child, std::size_t offset) {
    if (_open.empty()) return;
    CheckFits(NextSlotType(), value, offset);
    const Open& parent = _open.back();
    const auto slot = static_cast<std::uint32_t>(parent.slots->size());
    parent.slots->push_back(std::move(value));
    if (child != kNoEntry && _entries[child].isNode) _edges.push_back({parent.entry, slot, child, offset});
}

TypeSpec GraphBuilder::ToTypeSpec(const WireType& type, std::size_t offset) const {
    TypeSpec spec;
    spec.kind = type.kind;
    spec.primitive = type.primitive;
    spec.className = std::string(type.className);
    spec.library = std::string(type.libraryName);
    const bool primitive =
        type.kind == BinaryType::Primitive || type.kind == BinaryType::PrimitiveArray;
    // Checked on the declaration, so even an empty Double array is refused.
    if (primitive && !IsModelPrimitive(type.primitive))
        throw FormatError(Code::Unsupported, offset,
                          "primitive type " + std::string(Name(type.primitive)) +
                              " (save data holds Boolean, Int32 and Single)");
    return spec;
}

std::shared_ptr<const ClassLayout> GraphBuilder::LayoutFor(std::int32_t metadataId,
                                                           const ClassMeta& meta,
                                                           std::size_t offset) {
    // Instances that name the same metadata id share one layout; on a hit meta is not read.
    const std::uint32_t known = _layoutIds.Find(metadataId);
    if (known != IdMap::kNone) return _layouts[known];
    auto layout = std::make_shared<ClassLayout>();
    layout->name = std::string(meta.name);
    layout->library = std::string(meta.libraryName);
    layout->members.reserve(meta.memberNames.size());
    for (std::size_t i = 0; i < meta.memberNames.size(); ++i)
        layout->members.push_back(
            {std::string(meta.memberNames[i]), ToTypeSpec(meta.memberTypes[i], offset)});
    _layoutIds.Insert(metadataId, static_cast<std::uint32_t>(_layouts.size()));
    // Holding the layout here keeps the TypeSpec pointers in _pending valid until Finish, whatever
    // becomes of the instances.
    _layouts.push_back(layout);
    return layout;
}

void GraphBuilder::ClassBegin(std::size_t offset, RecordType, std::int32_t objectId,
                              std::int32_t metadataId, const ClassMeta& meta) {
    auto instance = std::make_shared<ClassInstance>();
    instance->layout = LayoutFor(metadataId, meta, offset);
    const ClassLayout* layout = instance->layout.get();
    instance->isValueType = objectId < 0;  // only structs written inline get negative ids
    instance->values.reserve(meta.memberNames.size());
    Entry entry;
    // Points into the shared instance, not into _entries, so growth of _entries leaves it valid.
    entry.slots = &instance->values;
    entry.isNode = true;
    entry.offset = offset;
    entry.value = Value(std::move(instance));
    const std::uint32_t index = AddEntry(objectId, std::move(entry));
    _open.push_back({index, _entries[index].slots, layout, nullptr});
}

// Returns null when the instance is to stay an object; no collapsed value is ever null, so the two
// cannot be confused. A System.Int32 whose only member m_value holds 7 becomes plain 7, and a
// class with the configured vector name and library and float members x, y, z becomes a vector.
Value GraphBuilder::Collapse(const ClassInstance& instance) const {
    const ClassLayout& layout = *instance.layout;
    const Surrogates& names = _options.surrogates;
    if (layout.IsSystemClass() && layout.members.size() == 1 &&
        layout.members[0].name == "m_value") {
        const Value& boxed = instance.values[0];
        if ((layout.name == "System.Boolean" && boxed.Kind() == ValueKind::Bool) ||
            (layout.name == "System.Int32" && boxed.Kind() == ValueKind::Int32) ||
            (layout.name == "System.Single" && boxed.Kind() == ValueKind::Float))
            return boxed;
    }
    if (layout.name == names.vector3.name && layout.library == names.vector3.library &&
        HasMembers(instance, {"x", "y", "z"})) {
        const auto& v = instance.values;
        return Value(Vector3Value{v[0].AsFloat(), v[1].AsFloat(), v[2].AsFloat()});
    }
    if (layout.name == names.quaternion.name && layout.library == names.quaternion.library &&
        HasMembers(instance, {"x", "y", "z", "w"})) {
        const auto& v = instance.values;
        return Value(
            QuaternionValue{v[0].AsFloat(), v[1].AsFloat(), v[2].AsFloat(), v[3].AsFloat()});
    }
    return {};
}

void GraphBuilder::ClassEnd() {
    const std::uint32_t index = _open.back().entry;
    // Popped first, because Deliver takes the top of the stack as the parent.
    _open.pop_back();
    Entry& entry = _entries[index];
    Value collapsed = Collapse(*entry.value.AsClass());
    if (!collapsed.IsNull()) {
        // A boxed primitive, vector or quaternion is a value, not an object: references to it
        // get copies.
        entry.value = std::move(collapsed);
        entry.isNode = false;
        // The instance may be gone after the assignment, so its slot list must not be reached
        // again. No pending reference needs it, since Collapse demands filled members.
        entry.slots = nullptr;
    }
    Deliver(entry.value, index, entry.offset);
}

void GraphBuilder::ArrayBegin(std::size_t offset, const ArrayInfo& info) {
    auto array = std::make_shared<Array>();
    array->element = ToTypeSpec(info.element, offset);
    // Every item but a null run takes at least a byte: reserve no more than the bytes left.
    const std::size_t bytesLeft = _inputSize > offset ? _inputSize - offset : 0;
    array->items.reserve(std::min<std::size_t>(static_cast<std::size_t>(info.length), bytesLeft));
    Entry entry;
    entry.slots = &array->items;
    entry.isNode = true;
    entry.offset = offset;
    // Taken before the move empties array; it points into the array object, which the entry keeps,
    // so it can serve pending references until Finish.
    const TypeSpec* element = &array->element;
    entry.value = Value(std::move(array));
    const std::uint32_t index = AddEntry(info.objectId, std::move(entry));
    _open.push_back({index, _entries[index].slots, nullptr, element});
}

void GraphBuilder::ArrayEnd() {
    const std::uint32_t index = _open.back().entry;
    _open.pop_back();
    Deliver(_entries[index].value, index, _entries[index].offset);
}

void GraphBuilder::PrimitiveItems(std::size_t offset, PrimitiveType type, std::int32_t count,
                                  const std::uint8_t* raw) {
    std::vector<Value>& items = *_open.back().slots;
    const std::size_t size = FixedSize(type);
    items.reserve(items.size() + static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        PrimitiveValue value;
        value.type = type;
        // Bytes are combined lowest first whatever the host's byte order: 2C 01 00 00 gives 300.
        for (std::size_t b = 0; b < size; ++b)
            value.bits |= std::uint64_t{raw[static_cast<std::size_t>(i) * size + b]} << (8 * b);
        items.push_back(ModelPrimitive(value, offset + static_cast<std::size_t>(i) * size));
    }
}

// The entry keeps a view, not a copy, so the input text must stay alive until Finish has resolved
// the references.
void GraphBuilder::String(std::size_t offset, std::int32_t objectId, std::string_view text) {
    Entry entry;
    entry.text = text;
    entry.isString = true;
    entry.offset = offset;
    const std::uint32_t index = AddEntry(objectId, std::move(entry));
    if (_open.empty()) {
        _entries[index].value = Value(text);  // a string as the root
        return;
    }
    Deliver(Value(text), index, offset);
}

void GraphBuilder::Primitive(std::size_t offset, const PrimitiveValue& value, bool) {
    Deliver(ModelPrimitive(value, offset), kNoEntry, offset);
}

void GraphBuilder::Null(std::size_t, RecordType, std::int32_t count) {
    std::vector<Value>& slots = *_open.back().slots;
    slots.resize(slots.size() + static_cast<std::size_t>(count));
}

void GraphBuilder::Reference(std::size_t offset, std::int32_t idRef) {
    const Open& parent = _open.back();
    const auto slot = static_cast<std::uint32_t>(parent.slots->size());
    // The declared type is taken before the placeholder is added; afterwards NextSlotType would
    // speak of the following slot.
    _pending.push_back({parent.entry, slot, idRef, &NextSlotType(), offset});
    parent.slots->emplace_back();
}

void GraphBuilder::ResolveReferences() {
    for (const Pending& pending : _pending) {
        const std::uint32_t target = _ids.Find(pending.id);
        if (target == IdMap::kNone)  // the parser rejects these; never trust a single layer
            throw FormatError(Code::UnknownId, pending.offset, "reference to an unknown id");
        const Entry& found = _entries[target];
        Value& slot = (*_entries[pending.parent].slots)[pending.slot];
        if (found.isString) {
            slot = Value(found.text);
        } else {
            slot = found.value;
            if (found.isNode) _edges.push_back({pending.parent, pending.slot, target, pending.offset});
        }
        // The fit could not be checked when the reference was read, as its target might not have
        // been seen yet.
        CheckFits(*pending.declared, slot, pending.offset);
    }
}

void GraphBuilder::WalkFrom(std::uint32_t root) {
    // Edges were added as children ended and as references resolved, so sorting is needed to make
    // each parent's edges one contiguous run, in slot order.
    std::sort(_edges.begin(), _edges.end(), [](const Edge& a, const Edge& b) {
        return a.parent != b.parent ? a.parent < b.parent : a.slot < b.slot;
    });
    std::vector<std::uint32_t> first(_entries.size() + 1, 0);
    for (const Edge& edge : _edges) ++first[edge.parent + 1];
    // Turns counts into start positions: with three entries and edges from parents 0, 0 and 2,
    // first becomes 0, 2, 2, 3, so entry 1 has an empty range.
    for (std::size_t i = 1; i < first.size(); ++i) first[i] += first[i - 1];

    // OnPath marks the entries from the root down to the current one; an edge to such an entry
    // closes a cycle, while an edge to a Done one is plain sharing.
    enum : std::uint8_t { Unseen, OnPath, Done };
    std::vector<std::uint8_t> state(_entries.size(), Unseen);
    struct Step {
        std::uint32_t entry;
        std::uint32_t nextEdge;
    };
    std::vector<Step> path;
    path.push_back({root, first[root]});
    state[root] = OnPath;
    while (!path.empty()) {
        Step& step = path.back();
        if (step.nextEdge == first[step.entry + 1]) {
            state[step.entry] = Done;
            path.pop_back();
            continue;
        }
        // The cursor moves on before path grows, since push_back may leave step dangling.
        const Edge& edge = _edges[step.nextEdge++];
        if (state[edge.child] == Unseen) {
            if (static_cast<int>(path.size()) >= _options.limits.maxDepth)
                throw FormatError(Code::LimitExceeded, edge.offset,
                                  "values nested deeper than " +
                                      std::to_string(_options.limits.maxDepth));
            state[edge.child] = OnPath;
            path.push_back({edge.child, first[edge.child]});
        } else if (state[edge.child] == OnPath) {
            if (!_options.allowCycles)
                throw FormatError(Code::Cycle, edge.offset,
                                  "reference back to an enclosing object");
            (*_entries[edge.parent].slots)[edge.slot].MakeBackReference();
        }
    }
}

Value GraphBuilder::Finish(std::int32_t rootId) {
    // Must precede the walk, because it adds the edges that references make.
    ResolveReferences();
    const std::uint32_t root = _ids.Find(rootId);
    if (root == IdMap::kNone) throw FormatError(Code::UnknownId, 1, "no root object");
    if (_entries[root].isNode) WalkFrom(root);
    return _entries[root].value;
}

}  // namespace engine::nrbf
