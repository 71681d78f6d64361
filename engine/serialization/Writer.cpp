/*
 * Encodes a value graph as one binary stream of typed records. WriteTo builds a StreamWriter for
 * the call, which writes the header, then the root, then a queue of objects in the order they were
 * first met. Scalars, strings and structs in class slots go straight into the output, while arrays
 * and other objects become references and join the queue, so following references takes no
 * recursion. Libraries and class layouts are described once and named by id afterwards. Running
 * counts are compared with the reader's limits, and exceeding one ends in a WriteError.
 */
#include "engine/serialization/Writer.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/serialization/Array.h"
#include "engine/serialization/ClassInstance.h"
#include "engine/serialization/FormatError.h"
#include "engine/serialization/internal/ByteWriter.h"
#include "engine/serialization/internal/Utf8.h"

namespace engine::nrbf {

namespace {

// The member order given here is the order in which WriteVector and WriteQuaternion emit their
// floats. The two must change together, since the values are written without names.
std::shared_ptr<const ClassLayout> FloatLayout(const TypeName& type,
                                               std::initializer_list<const char*> members) {
    auto layout = std::make_shared<ClassLayout>();
    layout->name = type.name;
    layout->library = type.library;
    for (const char* member : members)
        layout->members.push_back({member, DeclaredType::Primitive(PrimitiveType::Single)});
    return layout;
}

// The one member is declared primitive, so WriteBoxed can follow the class record with the bare
// value.
std::shared_ptr<const ClassLayout> BoxLayout(const char* name, PrimitiveType type) {
    auto layout = std::make_shared<ClassLayout>();
    layout->name = name;
    layout->members.push_back({"m_value", DeclaredType::Primitive(type)});
    return layout;
}

// Tells WriteArray whether the items are themselves arrays, which makes the outer array Jagged
// instead of Single.
bool IsArrayKind(BinaryType kind) {
    return kind == BinaryType::ObjectArray || kind == BinaryType::StringArray ||
           kind == BinaryType::PrimitiveArray;
}

// Holds the state of one stream: ids, counts and the tables of layouts and libraries are not
// reset, so a second stream needs a new instance. Slots and layouts are remembered by address, so
// the graph must stay alive and unchanged until WriteStream returns.
class StreamWriter {
public:
    StreamWriter(std::vector<std::uint8_t>& out, const WriteOptions& options)
        : _out(out),
          _options(options),
          _vectorLayout(FloatLayout(options.surrogates.vector3, {"x", "y", "z"})),
          _quaternionLayout(FloatLayout(options.surrogates.quaternion, {"x", "y", "z", "w"})) {
        _ids.reserve(64);
        _metaByAddress.reserve(16);
    }

    void WriteStream(const Value& root) {
        if (root.IsNull()) throw WriteError("a stream needs a root object; the root is null");
        Record(RecordType::SerializationHeader);
        _out.I32(1);   // root id: the root is the first object to get one
        _out.I32(-1);  // header id, as BinaryFormatter writes it
        _out.I32(1);
        _out.I32(0);
        // Must be the first call to NextId, so that it yields the 1 already written in the header.
        // With a root of a library class, the root takes 1, its library 2 and the next thing
        // numbered 3.
        const std::int32_t rootId = NextId();
        switch (root.Kind()) {
            case ValueKind::Bool:
                WriteBoxed("System.Boolean", PrimitiveType::Boolean, root, rootId);
                break;
            case ValueKind::Int32:
                WriteBoxed("System.Int32", PrimitiveType::Int32, root, rootId);
                break;
            case ValueKind::Float:
                WriteBoxed("System.Single", PrimitiveType::Single, root, rootId);
                break;
            case ValueKind::String:
                WriteStringRecord(root.AsString(), rootId);
                break;
            default:
                // Registered before its slots are written, so that a slot leading back to the root
                // finds id 1 instead of queuing the root again.
                if (const void* identity = root.Identity())
                    _ids.emplace(identity, Known{rootId, kRootNode});
                WriteObject(root, rootId, 1);
                break;
        }
        // An index, not an iterator, because WriteObject appends to the queue while this loop runs
        // and may move its storage. The queued pointers lead to slots of the graph, so they
        // survive the move.
        for (std::size_t next = 0; next < _queue.size(); ++next) {
            _writing = static_cast<std::uint32_t>(next) + 1;
            _writingDepth = _queue[next].depth;
            WriteObject(*_queue[next].value, _queue[next].id, _queue[next].depth);
        }
        // Unless some object was strongly referenced a second time, the depths checked in Schedule
        // are already the longest ones and the walk can be skipped.
        if (_sharedMet) CheckLongestChains();
        Record(RecordType::MessageEnd);
        _out.Finish();
    }

private:
    // Slots of the graph (or the root) stay where they are while the writer runs.
    // `depth` counts the values from the root down to this one, the root being 1, the way a reader
    // counts them: along references, and one more for every struct written inline.
    struct Queued {
        const Value* value;
        std::int32_t id;
        int depth;
    };
    // Nodes are the root (0) and the queued objects (their queue index + 1).
    static constexpr std::uint32_t kRootNode = 0;
    struct Known {
        std::int32_t id;
        std::uint32_t node;
    };
    // A strong reference from the object being written to another, `added` levels deeper.
    struct Edge {
        std::uint32_t parent;
        std::uint32_t child;
        // 1 for a slot of the object itself, 2 for a slot of a struct written inline in it, and so
        // on, because inline structs are not nodes of their own.
        int added;
    };

    // Every bound the reader puts on a stream is kept here too: a stream this writer makes is
    // one the reader takes.
    void Record(RecordType type) {
        if (++_records > _options.limits.maxRecords)
            throw WriteError("more than " + std::to_string(_options.limits.maxRecords) +
                             " records, more than a reader takes");
        _out.U8(static_cast<std::uint8_t>(type));
    }

    void AddElements(std::size_t count) {
        // Null array items count in full, although a run of them takes one record.
        _elements += static_cast<std::int64_t>(count);
        if (_elements > _options.limits.maxElements)
            throw WriteError("more than " + std::to_string(_options.limits.maxElements) +
                             " items and members, more than a reader takes");
    }

    void CheckText(std::string_view text, const char* what) const {
        // The length is in bytes, as the limit is, and a text of exactly the limit passes.
        if (text.size() > static_cast<std::size_t>(_options.limits.maxStringLength))
            throw WriteError(std::string(what) + " of " + std::to_string(text.size()) +
                             " bytes, longer than the " +
                             std::to_string(_options.limits.maxStringLength) + " a reader takes");
        if (!IsValidUtf8(text)) throw WriteError(std::string(what) + " is not UTF-8");
    }

    void CheckDeclaredType(const DeclaredType& type) const {
        switch (type.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                if (!IsModelPrimitive(type.primitive))
                    throw WriteError("unsupported primitive type " +
                                     std::string(Name(type.primitive)));
                break;
            case BinaryType::SystemClass:
                if (type.className.empty()) throw WriteError("a system class type without a name");
                CheckText(type.className, "class name");
                break;
            case BinaryType::Class:
                if (type.className.empty() || type.library.empty())
                    throw WriteError("a class type needs a name and a library");
                CheckText(type.className, "class name");
                CheckText(type.library, "library name");
                break;
            default:
                break;
        }
    }

    std::int32_t NextId() {
        // Objects and libraries draw from this one counter, so their ids never coincide. Stopping
        // at INT32_MAX keeps the increment from overflowing and lets WriteInline negate whatever
        // it gets.
        if (_nextId == INT32_MAX) throw WriteError("more objects than a stream can number");
        return _nextId++;
    }

    void WriteBoxed(const char* name, PrimitiveType type, const Value& value, std::int32_t id) {
        // Kept in a field because WriteClassRecord stores the layout's address in tables that
        // outlive this call.
        _boxLayout = BoxLayout(name, type);
        WriteClassRecord(*_boxLayout, id);
        WriteRaw(type, value, nullptr);
    }

    // A top-level record: the root, or an object met in a slot earlier.
    void WriteObject(const Value& value, std::int32_t id, int depth) {
        switch (value.Kind()) {
            case ValueKind::Class:
                WriteInstance(*Locked(value.AsClass()), id, depth);
                break;
            case ValueKind::Array:
                WriteArray(*Locked(value.AsArray()), id, depth);
                break;
            case ValueKind::Vector3:
                WriteVector(value, id);
                break;
            case ValueKind::Quaternion:
                WriteQuaternion(value, id);
                break;
            default:
                throw WriteError("cannot write a " + std::string(Name(value.Kind())) +
                                 " as an object");
        }
    }

    template <class T>
    static std::shared_ptr<T> Locked(std::shared_ptr<T> object) {
        // Callers use the result inside one full expression, so the returned pointer holds the
        // object until the call made with it ends.
        if (!object) throw WriteError("a back reference whose object no longer exists");
        return object;
    }

    void WriteFloat(float value) { _out.U32(std::bit_cast<std::uint32_t>(value)); }

    void WriteVector(const Value& value, std::int32_t id) {
        const Vector3Value v = value.AsVector3();
        WriteClassRecord(*_vectorLayout, id);
        // Bare floats without record bytes, because the layout declares its members as primitives.
        // The comma operator keeps them in order.
        WriteFloat(v.x), WriteFloat(v.y), WriteFloat(v.z);
    }

    void WriteQuaternion(const Value& value, std::int32_t id) {
        const QuaternionValue q = value.AsQuaternion();
        WriteClassRecord(*_quaternionLayout, id);
        WriteFloat(q.x), WriteFloat(q.y), WriteFloat(q.z), WriteFloat(q.w);
    }

    void WriteInstance(const ClassInstance& instance, std::int32_t id, int depth) {
        const ClassLayout& layout = *instance.layout;
        // The loop below indexes both lists by member, and the stream must carry one value per
        // declared member, so a difference is refused before the record begins.
        if (instance.values.size() != layout.members.size())
            throw WriteError(layout.name + " has " + std::to_string(layout.members.size()) +
                             " members but " + std::to_string(instance.values.size()) + " values");
        WriteClassRecord(layout, id);
        for (std::size_t i = 0; i < layout.members.size(); ++i)
            WriteMember(layout.members[i], instance.values[i], depth);
    }

    std::int32_t LibraryId(const std::string& library) {
        // A new library comes out as a record of its own, so a first call in the middle of another
        // record would split that record. WriteClassRecord and WriteArray therefore call this
        // before they start theirs.
        if (const auto found = _libraries.find(library); found != _libraries.end())
            return found->second;
        const std::int32_t id = NextId();
        _libraries.emplace(library, id);
        Record(RecordType::BinaryLibrary);
        _out.I32(id);
        _out.Text(library);
        return id;
    }

    // Null when the layout has not been described yet; `hash` is then its ContentHash, so that
    // describing it does not hash it again.
    const std::int32_t* KnownMetadata(const ClassLayout& layout, std::size_t& hash) {
        // Instances that share a layout object are settled here without hashing, and `hash` is
        // left as it was.
        if (const auto found = _metaByAddress.find(&layout); found != _metaByAddress.end())
            return &found->second;
        // Layouts that are equal but not shared (built separately) are one class on the wire.
        hash = ContentHash(layout);
        const auto [first, last] = _metaByContent.equal_range(hash);
        for (auto known = first; known != last; ++known) {
            // The hash only nominates candidates; the comparison decides. Remembering this address
            // too gives the next instance the short way, and the returned pointer stays valid as
            // the map grows, because unordered_map does not move its elements.
            if (*known->second.first == layout)
                return &_metaByAddress.emplace(&layout, known->second.second).first->second;
        }
        return nullptr;
    }

    // Covers every field that equality compares: layouts that differ only in a member's type
    // (say, many Class members naming different classes) must not all share one bucket, or the
    // scan of that bucket makes writing quadratic again.
    static std::size_t ContentHash(const ClassLayout& layout) {
        // A field that equality ignores must stay out of the hash, or equal layouts could land
        // under different hashes and be described twice.
        const std::hash<std::string> text;
        std::size_t hash = text(layout.name) * 31 + text(layout.library);
        for (const MemberInfo& member : layout.members) {
            const DeclaredType& type = member.type;
            hash = hash * 131 + text(member.name) * 7 + static_cast<std::size_t>(type.kind) * 17 +
                   static_cast<std::size_t>(type.primitive);
            if (!type.className.empty()) hash = hash * 37 + text(type.className);
            if (!type.library.empty()) hash = hash * 41 + text(type.library);
        }
        return hash;
    }

    void CheckLayout(const ClassLayout& layout) {
        if (layout.name.empty()) throw WriteError("a class without a name");
        CheckText(layout.name, "class name");
        if (!layout.IsSystemClass()) CheckText(layout.library, "library name");
        // Must come before the loop, because it bounds the pairwise name comparison: 1024 members
        // mean at most 1024 * 1023 / 2 = 523776 comparisons.
        if (layout.members.size() > static_cast<std::size_t>(_options.limits.maxMembers))
            throw WriteError(layout.name + " has " + std::to_string(layout.members.size()) +
                             " members, more than the " +
                             std::to_string(_options.limits.maxMembers) + " a reader takes");
        for (std::size_t i = 0; i < layout.members.size(); ++i) {
            CheckText(layout.members[i].name, "member name");
            CheckDeclaredType(layout.members[i].type);
            for (std::size_t j = 0; j < i; ++j)
                if (layout.members[j].name == layout.members[i].name)
                    throw WriteError("member " + layout.members[i].name + " of " + layout.name +
                                     " named twice");
        }
    }

    // The record that opens a class instance: its full description the first time a layout is
    // met (after the libraries it names), a ClassWithId referring to that record afterwards.
    void WriteClassRecord(const ClassLayout& layout, std::int32_t id) {
        // Comes before the lookup so that instances written as ClassWithId count their members as
        // well.
        AddElements(layout.members.size());
        std::size_t hash = 0;
        if (const std::int32_t* metadata = KnownMetadata(layout, hash)) {
            Record(RecordType::ClassWithId);
            _out.I32(id);
            // The id of the object that carried the full description, which is negative when that
            // object was an inline struct.
            _out.I32(*metadata);
            return;
        }
        CheckLayout(layout);
        std::int32_t libraryId = 0;
        if (!layout.IsSystemClass()) libraryId = LibraryId(layout.library);
        // Writes missing library records now. WriteTypeExtra asks for the same ids in the middle
        // of the class record and must find them already there.
        for (const MemberInfo& member : layout.members)
            if (member.type.kind == BinaryType::Class) LibraryId(member.type.library);
        // Later instances name this object's id as their metadata. The hash is the one
        // KnownMetadata has just computed.
        _metaByContent.emplace(hash, std::pair{&layout, id});
        _metaByAddress.emplace(&layout, id);
        const bool system = layout.IsSystemClass();
        Record(system ? RecordType::SystemClassWithMembersAndTypes
                      : RecordType::ClassWithMembersAndTypes);
        _out.I32(id);
        _out.Text(layout.name);
        _out.I32(static_cast<std::int32_t>(layout.members.size()));
        // Names, kinds and extra type data go out as three separate runs, so the loops cannot be
        // merged. For a vector that is x, y, z, then three Primitive bytes, then three Single
        // bytes.
        for (const MemberInfo& member : layout.members) _out.Text(member.name);
        for (const MemberInfo& member : layout.members)
            _out.U8(static_cast<std::uint8_t>(member.type.kind));
        for (const MemberInfo& member : layout.members) WriteTypeExtra(member.type);
        if (!system) _out.I32(libraryId);
    }

    void WriteTypeExtra(const DeclaredType& type) {
        switch (type.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                _out.U8(static_cast<std::uint8_t>(type.primitive));
                break;
            case BinaryType::SystemClass:
                _out.Text(type.className);
                break;
            case BinaryType::Class:
                _out.Text(type.className);
                _out.I32(LibraryId(type.library));  // registered before the record began
                break;
            default:
                break;
        }
    }

    // `member` names the slot in the message; null for array items.
    [[noreturn]] static void Misfit(const MemberInfo* member, const DeclaredType& type,
                                    const Value& value) {
        const std::string where = member ? "member " + member->name : std::string("an item");
        throw WriteError(where + " is declared " + Describe(type) + " but holds a " +
                         std::string(Name(value.Kind())));
    }

    void WriteMember(const MemberInfo& member, const Value& value, int depth) {
        const DeclaredType& type = member.type;
        // Tested before null: a primitive slot has no record byte that could say ObjectNull, so a
        // null there goes to WriteRaw and ends as a misfit.
        if (type.kind == BinaryType::Primitive) {
            WriteRaw(type.primitive, value, &member);
            return;
        }
        if (value.IsNull()) {
            Record(RecordType::ObjectNull);
            return;
        }
        WriteSlot(type, value, depth, &member);
    }

    // A non-null value in a slot (member or array item) declared `type`, as one record.
    void WriteSlot(const DeclaredType& type, const Value& value, int depth,
                   const MemberInfo* member) {
        // Comes before the switch because the branches read the value as the kind its slot
        // declares.
        if (!Fits(type, value)) Misfit(member, type, value);
        switch (type.kind) {
            case BinaryType::Object:
                WriteInObjectSlot(value, depth);
                return;
            case BinaryType::String:
                // Strings have no identity, so equal texts in two slots become two records with
                // two ids.
                WriteStringRecord(value.AsString(), NextId());
                return;
            case BinaryType::SystemClass:
            case BinaryType::Class:
                WriteInClassSlot(value, depth);
                return;
            default:
                Reference(value, depth);
                return;  // array types
        }
    }

    // Structs (and vectors, quaternions) under their own class type are written in place; objects
    // of reference types are referenced.
    void WriteInClassSlot(const Value& value, int depth) {
        const bool inline_ =
            value.Kind() == ValueKind::Vector3 || value.Kind() == ValueKind::Quaternion ||
            (value.Kind() == ValueKind::Class && Locked(value.AsClass())->isValueType);
        if (inline_) {
            WriteInline(value, depth);
        } else {
            Reference(value, depth);
        }
    }

    void WriteInObjectSlot(const Value& value, int depth) {
        // An object slot says nothing about the kind of its content, so scalars bring a type byte
        // along: the Int32 7 takes a record byte, a type byte and the value, where a member
        // declared Int32 holds the value alone.
        switch (value.Kind()) {
            case ValueKind::Bool:
                WriteTyped(PrimitiveType::Boolean, value);
                return;
            case ValueKind::Int32:
                WriteTyped(PrimitiveType::Int32, value);
                return;
            case ValueKind::Float:
                WriteTyped(PrimitiveType::Single, value);
                return;
            case ValueKind::String:
                WriteStringRecord(value.AsString(), NextId());
                return;
            default:
                Reference(value, depth);
                return;  // boxed: structs in an object slot are objects
        }
    }

    void WriteTyped(PrimitiveType type, const Value& value) {
        Record(RecordType::MemberPrimitiveTyped);
        _out.U8(static_cast<std::uint8_t>(type));
        WriteRaw(type, value, nullptr);
    }

    void WriteRaw(PrimitiveType type, const Value& value, const MemberInfo* member) {
        // Kinds must match exactly, with no conversion: an Int32 in a Single slot breaks out of
        // the switch to Misfit, and so does a null.
        switch (type) {
            case PrimitiveType::Boolean:
                if (value.Kind() != ValueKind::Bool) break;
                _out.U8(value.AsBool() ? 1 : 0);
                return;
            case PrimitiveType::Int32:
                if (value.Kind() != ValueKind::Int32) break;
                _out.I32(value.AsInt32());
                return;
            case PrimitiveType::Single:
                if (value.Kind() != ValueKind::Float) break;
                WriteFloat(value.AsFloat());
                return;
            default:
                throw WriteError("unsupported primitive type " + std::string(Name(type)));
        }
        Misfit(member, DeclaredType::Primitive(type), value);
    }

    void WriteStringRecord(const std::string& text, std::int32_t id) {
        CheckText(text, "string");
        // Adds up string values over the whole stream, repeated texts each time. Class, member and
        // library names are not counted here.
        _textBytes += static_cast<std::int64_t>(text.size());
        if (_textBytes > _options.limits.maxTextBytes)
            throw WriteError("more than " + std::to_string(_options.limits.maxTextBytes) +
                             " bytes of text, more than a reader takes");
        Record(RecordType::BinaryObjectString);
        _out.I32(id);
        _out.Text(text);
    }

    // A member reference to an object that is written later at top level (or already was), from
    // a slot of a value at `depth`.
    void Reference(const Value& value, int depth) {
        Record(RecordType::MemberReference);
        // Schedule may run inside this record because it writes no bytes itself. The target lies
        // one level below the value that holds the slot.
        _out.I32(Schedule(value, depth + 1));
    }

    std::int32_t Schedule(const Value& value, int depth) {
        const void* identity = value.Identity();
        if (identity) {
            if (const auto found = _ids.find(identity); found != _ids.end()) {
                // A strong repeat may lie deeper than the first meeting, so it is noted for
                // CheckLongestChains. Back references add no edge, since they lead back up the
                // graph and would close a cycle in that walk.
                if (!value.IsBackReference()) {
                    _sharedMet = true;
                    AddEdge(found->second.node, depth);
                }
                return found->second.id;
            }
        } else if (value.Kind() == ValueKind::Array || value.Kind() == ValueKind::Class) {
            throw WriteError("a back reference whose object no longer exists");
        }
        // Objects met again return above without this check; CheckLongestChains tests the strong
        // repeats at the end.
        CheckDepth(depth);
        // Vectors and quaternions have no identity: each one in an object slot is its own box.
        const std::int32_t id = NextId();
        _queue.push_back({&value, id, depth});
        // Taken after the push, when the size equals the new entry's queue index plus one.
        const auto node = static_cast<std::uint32_t>(_queue.size());
        // Known from here on, before its own record is written, so references met in the meantime,
        // even from the object itself, reuse the id.
        if (identity) _ids.emplace(identity, Known{id, node});
        if (!value.IsBackReference()) AddEdge(node, depth);
        return id;
    }

    void AddEdge(std::uint32_t child, int depth) {
        // Stores the distance instead of the depth, so that the chain walk can add it to a parent
        // depth that has grown. From an object at depth 3, a slot of a struct inline in it reaches
        // depth 5, so 2 is stored.
        _edges.push_back({_writing, child, depth - _writingDepth});
    }

    // Breadth-first, an object gets the depth of the nearest place it is met; the reader counts
    // it at the farthest, along the longest chain of references from the root. The two differ
    // only for an object met more than once, so only then are the chains walked, in topological
    // order. Objects on a cycle of strong references are left at their nearest depth: the reader
    // refuses such a stream, or breaks the cycle where it finds it.
    void CheckLongestChains() {
        // Say the root (node 0) refers to nodes 1 and 2, and node 1 refers to node 2 as well. Node
        // 2 was queued at depth 2, but the chain through node 1 puts it at 3.
        const std::size_t nodes = _queue.size() + 1;
        std::vector<std::uint32_t> first(nodes + 1, 0);
        // Groups the edges by parent with a counting sort. Counts go one place up, so that after
        // the running sum a node's edges lie from first[node] up to first[node + 1]. Parents 0, 0
        // and 1 among three nodes give 0, 2, 3, 3.
        for (const Edge& edge : _edges) ++first[edge.parent + 1];
        for (std::size_t i = 1; i <= nodes; ++i) first[i] += first[i - 1];
        std::vector<const Edge*> byParent(_edges.size());
        // A moving copy of the start positions; `first` itself must stay as it is for the walk
        // below.
        std::vector<std::uint32_t> fill(first.begin(), first.end() - 1);
        std::vector<std::uint32_t> waiting(nodes, 0);
        for (const Edge& edge : _edges) {
            byParent[fill[edge.parent]++] = &edge;
            ++waiting[edge.child];
        }
        std::vector<int> depth(nodes, 0);
        depth[kRootNode] = 1;
        // The queued depth matters for objects met only through back references: no edge leads to
        // them, yet the objects they refer to are counted from there.
        for (std::size_t i = 1; i < nodes; ++i) depth[i] = _queue[i - 1].depth;
        std::vector<std::uint32_t> ready;
        for (std::uint32_t node = 0; node < nodes; ++node)
            if (waiting[node] == 0) ready.push_back(node);
        while (!ready.empty()) {
            const std::uint32_t node = ready.back();
            ready.pop_back();
            for (std::uint32_t e = first[node]; e < first[node + 1]; ++e) {
                const Edge& edge = *byParent[e];
                depth[edge.child] = std::max(depth[edge.child], depth[node] + edge.added);
                CheckDepth(depth[edge.child]);
                // A node becomes ready when its last incoming edge has been followed, so the depth
                // it passes on is final. On a cycle the count never reaches zero, and the loop
                // still ends.
                if (--waiting[edge.child] == 0) ready.push_back(edge.child);
            }
        }
    }

    // The reader refuses a stream whose values nest deeper than its limit, so such a graph is
    // not written at all.
    void CheckDepth(int depth) const {
        // The limit itself is allowed: by default 64 passes and 65 throws.
        if (depth > _options.limits.maxDepth)
            throw WriteError("values nested deeper than " +
                             std::to_string(_options.limits.maxDepth));
    }

    void WriteInline(const Value& value, int depth) {
        // Inline structs are the one place where the writer recurses, so this check also bounds
        // the call stack, even for a struct that contains itself.
        CheckDepth(depth + 1);
        // Negated, the id cannot collide with those of queued objects. No entry is made in _ids,
        // so one struct instance in two class slots is written twice.
        const std::int32_t id = -NextId();
        switch (value.Kind()) {
            case ValueKind::Vector3:
                WriteVector(value, id);
                return;
            case ValueKind::Quaternion:
                WriteQuaternion(value, id);
                return;
            default:
                // The struct is a level of its own, so an object it refers to lies at depth + 2.
                WriteInstance(*Locked(value.AsClass()), id, depth + 1);
                return;
        }
    }

    void WriteArray(const Array& array, std::int32_t id, int depth) {
        const DeclaredType& element = array.element;
        CheckDeclaredType(element);
        // Comes before the cast below: a length that passes fits std::int32_t, because the limit
        // is an int.
        if (array.items.size() > static_cast<std::size_t>(_options.limits.maxArrayLength))
            throw WriteError("an array of " + std::to_string(array.items.size()) +
                             " items, more than the " +
                             std::to_string(_options.limits.maxArrayLength) + " a reader takes");
        AddElements(array.items.size());
        const auto length = static_cast<std::int32_t>(array.items.size());
        switch (element.kind) {
            case BinaryType::Object:
                Record(RecordType::ArraySingleObject);
                _out.I32(id);
                _out.I32(length);
                break;
            case BinaryType::String:
                Record(RecordType::ArraySingleString);
                _out.I32(id);
                _out.I32(length);
                break;
            case BinaryType::Primitive:
                Record(RecordType::ArraySinglePrimitive);
                _out.I32(id);
                _out.I32(length);
                _out.U8(static_cast<std::uint8_t>(element.primitive));
                // Primitive items follow as bare values within the one record. They have no null
                // runs, hence the return past WriteItems.
                for (const Value& item : array.items) WriteRaw(element.primitive, item, nullptr);
                return;
            default: {
                // Has to precede Record, because WriteTypeExtra needs the id inside that record.
                if (element.kind == BinaryType::Class) LibraryId(element.library);
                Record(RecordType::BinaryArray);
                _out.I32(id);
                _out.U8(static_cast<std::uint8_t>(
                    IsArrayKind(element.kind) ? BinaryArrayType::Jagged : BinaryArrayType::Single));
                _out.I32(1);  // rank
                _out.I32(length);
                _out.U8(static_cast<std::uint8_t>(element.kind));
                WriteTypeExtra(element);
                break;
            }
        }
        WriteItems(array, depth);
    }

    void WriteItems(const Array& array, int depth) {
        const auto& items = array.items;
        std::size_t i = 0;
        while (i < items.size()) {
            if (!items[i].IsNull()) {
                WriteSlot(array.element, items[i], depth, nullptr);
                ++i;
                continue;
            }
            // Neighbouring nulls fold into one record: value, null, null, null, value gives a
            // single run of 3. The run stops at the end of the array, so it never claims more
            // items than remain.
            std::size_t run = 1;
            while (i + run < items.size() && items[i + run].IsNull()) ++run;
            WriteNullRun(run);
            i += run;
        }
    }

    void WriteNullRun(std::size_t count) {
        // The count is at least 1, since WriteItems starts a run at a null item. A single null
        // needs no count, 255 still fits the one-byte form, and 256 takes the four-byte one.
        if (count == 1) {
            Record(RecordType::ObjectNull);
        } else if (count < 256) {
            Record(RecordType::ObjectNullMultiple256);
            _out.U8(static_cast<std::uint8_t>(count));
        } else {
            Record(RecordType::ObjectNullMultiple);
            _out.I32(static_cast<std::int32_t>(count));
        }
    }

    ByteWriter _out;
    // Held by reference, so the options must outlive the writer; WriteTo uses it within a single
    // expression.
    const WriteOptions& _options;
    std::shared_ptr<const ClassLayout> _vectorLayout;
    std::shared_ptr<const ClassLayout> _quaternionLayout;
    std::shared_ptr<const ClassLayout> _boxLayout;
    std::int32_t _nextId = 1;
    std::unordered_map<const void*, Known> _ids;
    std::vector<Queued> _queue;
    std::vector<Edge> _edges;
    // The node whose record is being written, and its depth.
    std::uint32_t _writing = kRootNode;
    int _writingDepth = 1;
    bool _sharedMet = false;
    int _records = 0;
    std::int64_t _elements = 0;
    std::int64_t _textBytes = 0;
    std::unordered_map<std::string, std::int32_t> _libraries;
    // Both tables hold the layout's address, not a copy, and lead to the id of the object that
    // carried its description.
    std::unordered_map<const ClassLayout*, std::int32_t> _metaByAddress;
    std::unordered_multimap<std::size_t, std::pair<const ClassLayout*, std::int32_t>>
        _metaByContent;
};

}  // namespace

void WriteTo(const Value& root, std::vector<std::uint8_t>& out, const WriteOptions& options) {
    // The old contents go even when the write then fails. The capacity stays, so a reused vector
    // saves allocations.
    out.clear();
    StreamWriter(out, options).WriteStream(root);
}

std::vector<std::uint8_t> Write(const Value& root, const WriteOptions& options) {
    std::vector<std::uint8_t> out;
    WriteTo(root, out, options);
    return out;
}

}  // namespace engine::nrbf
