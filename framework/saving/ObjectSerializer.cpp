/*
 * Converts between untyped game values and stream values, which the engine's writer and reader
 * turn into bytes and back. StreamValues walks a graph for writing and GameValues rebuilds one
 * after reading; each is made for a single call and remembers the objects it has converted by
 * identity. For a class instance both ask the serializer for a codec and pass themselves to it, so
 * that untyped values inside fields come back through the same converter. Classes therefore have
 * to be registered before a graph that holds them is written or read.
 */
#include "framework/saving/ObjectSerializer.h"

#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/serialization/Array.h"
#include "engine/serialization/ClassInstance.h"
#include "engine/serialization/FormatError.h"
#include "engine/serialization/Limits.h"

namespace tarnwick::Runtime::GameData::Saving {

namespace {

using engine::Boxed;
using engine::nrbf::Value;

// Untyped values into stream values. Depth is bounded here as well as in the writer, so that a
// graph built by code cannot exhaust the stack before the writer sees it.
class StreamValues final : public GraphConverter {
public:
    explicit StreamValues(const ObjectSerializer& serializer) : _serializer(serializer) {}

    Value ToStream(const Boxed& value) override {
        // Counts the calls now open, including those a codec makes for untyped fields: a value at
        // depth kMaxDepth still converts, the next level throws. A throw leaves the count raised,
        // so a converter is not reusable after one; Serialize and CanSerialize each build their
        // own.
        if (++_depth > engine::nrbf::kMaxDepth) {
            throw engine::nrbf::WriteError("values nested deeper than " +
                                           std::to_string(engine::nrbf::kMaxDepth));
        }
        Value result = Convert(value);
        --_depth;
        return result;
    }

    Boxed FromStream(const Value&) override { throw std::logic_error("StreamValues only writes"); }

private:
    Value Convert(const Boxed& value) {
        switch (value.GetKind()) {
            case Boxed::Kind::Empty:
                return Value();
            case Boxed::Kind::Bool:
                return Value(value.As<bool>());
            case Boxed::Kind::Int32:
                return Value(value.As<std::int32_t>());
            case Boxed::Kind::Float:
                return Value(value.As<float>());
            case Boxed::Kind::String:
                return Value(value.As<std::string>());
            case Boxed::Kind::Vector3: {
                const engine::Vector3& v = value.As<engine::Vector3>();
                return Value(engine::nrbf::Vector3Value{v.x, v.y, v.z});
            }
            case Boxed::Kind::Quaternion: {
                const engine::Quaternion& q = value.As<engine::Quaternion>();
                return Value(engine::nrbf::QuaternionValue{q.x, q.y, q.z, q.w});
            }
            case Boxed::Kind::Color:
                throw engine::nrbf::WriteError(
                    "a colour cannot be serialized: it has no converter and is not marked "
                    "serializable");
            case Boxed::Kind::ObjectArray:
                // The array's address is its identity, so two boxes that share one array give one
                // stream array, while equal but separate arrays stay separate.
                return Shared(value.Share<engine::BoxedArray>().get(),
                              [&] { return ObjectArray(value.As<engine::BoxedArray>()); });
            case Boxed::Kind::StringArray:
                return Shared(value.Share<engine::StringArray>().get(),
                              [&] { return StringArray(value.As<engine::StringArray>()); });
            case Boxed::Kind::Instance:
                return Instance(value);
        }
        throw engine::nrbf::WriteError("a value of an unknown kind");
    }

    Value ObjectArray(const engine::BoxedArray& items) {
        std::vector<Value> values;
        values.reserve(items.size());
        // Items go through ToStream rather than Convert, so that each nested level is counted
        // against the depth limit.
        for (const Boxed& item : items) values.push_back(ToStream(item));
        return Value(engine::nrbf::Array::Objects(std::move(values)));
    }

    static Value StringArray(const engine::StringArray& items) {
        std::vector<Value> values(items.begin(), items.end());
        return Value(engine::nrbf::Array::Strings(std::move(values)));
    }

    Value Instance(const Boxed& value) {
        const ClassCodec* codec = _serializer.FindForWriting(value);
        if (codec == nullptr) {
            throw engine::nrbf::WriteError("class " + std::string(value.TypeName()) +
                                           " is not registered with the object serializer");
        }
        // The codec supplies the identity and receives this converter, so values inside the
        // instance's fields use the same depth count and the same _done and _open sets.
        return Shared(codec->identity(value),
                      [&] { return Value(codec->write(*codec, value, *this)); });
    }

    // An object met again is the same object in the stream; one met inside itself is a cycle,
    // which save data never holds.
    template <class Build>
    Value Shared(const void* identity, Build&& build) {
        // Example: array A holds B twice. A enters _open, B is built and moves from _open to
        // _done, and the second B is answered from _done. If B held A instead, A would be in _open
        // but not yet in _done, so the insertion would fail and the write would throw rather than
        // recurse without end.
        if (auto known = _done.find(identity); known != _done.end()) return known->second;
        if (!_open.insert(identity).second)
            throw engine::nrbf::WriteError("the values refer to themselves (a cycle)");
        Value result = build();
        _open.erase(identity);
        _done.emplace(identity, result);
        return result;
    }

    const ObjectSerializer& _serializer;
    std::unordered_map<const void*, Value> _done;
    std::unordered_set<const void*> _open;
    int _depth = 0;
};

// Stream values into untyped values. The reader has bounded the depth and refused cycles.
class GameValues final : public GraphConverter {
public:
    explicit GameValues(const ObjectSerializer& serializer) : _serializer(serializer) {}

    Boxed FromStream(const Value& value) override {
        switch (value.Kind()) {
            case engine::nrbf::ValueKind::Null:
                return Boxed();
            case engine::nrbf::ValueKind::Bool:
                return Boxed(value.AsBool());
            case engine::nrbf::ValueKind::Int32:
                return Boxed(value.AsInt32());
            case engine::nrbf::ValueKind::Float:
                return Boxed(value.AsFloat());
            case engine::nrbf::ValueKind::String:
                return Boxed(value.AsString());
            case engine::nrbf::ValueKind::Vector3: {
                const auto v = value.AsVector3();
                return Boxed(engine::Vector3(v.x, v.y, v.z));
            }
            case engine::nrbf::ValueKind::Quaternion: {
                const auto q = value.AsQuaternion();
                // The constructor takes w first while the stream value lists it last: x, y, z, w
                // of 0, 0, 0, 1 is passed as 1, 0, 0, 0.
                return Boxed(engine::Quaternion(q.w, q.x, q.y, q.z));
            }
            case engine::nrbf::ValueKind::Array:
                return Shared(value, [&] { return Array(*value.AsArray()); });
            case engine::nrbf::ValueKind::Class:
                return Shared(value, [&] { return Instance(*value.AsClass()); });
        }
        throw engine::InvalidCastError("a value of an unknown kind");
    }

    Value ToStream(const Boxed&) override { throw std::logic_error("GameValues only reads"); }

private:
    Boxed Array(const engine::nrbf::Array& array) {
        // The declared element type decides, not the items: an object array that holds nothing but
        // texts comes back as a BoxedArray, not a StringArray.
        switch (array.element.kind) {
            case engine::nrbf::BinaryType::Object: {
                engine::BoxedArray items;
                items.reserve(array.items.size());
                for (const Value& item : array.items) items.push_back(FromStream(item));
                return Boxed(std::move(items));
            }
            case engine::nrbf::BinaryType::String: {
                engine::StringArray items;
                items.reserve(array.items.size());
                // A null element becomes an empty text, so the two can't be told apart after a
                // load.
                for (const Value& item : array.items)
                    items.push_back(item.IsNull() ? std::string() : item.AsString());
                return Boxed(std::move(items));
            }
            default:
                throw engine::InvalidCastError("the file holds an array of " +
                                               engine::nrbf::Describe(array.element) +
                                               ", which the game cannot hold");
        }
    }

    Boxed Instance(const engine::nrbf::ClassInstance& record) {
        const ClassCodec* codec = _serializer.FindForReading(record);
        if (codec == nullptr) {
            throw engine::InvalidCastError("the file holds an instance of " + record.Name() + " (" +
                                           record.Library() + "), a class the game does not know");
        }
        return codec->read(record, *this);
    }

    template <class Build>
    Boxed Shared(const Value& value, Build&& build) {
        const void* identity = value.Identity();
        // The entry is added only once build has returned, so a cycle would never find itself here
        // and would recurse without end; this relies on the reader's refusal of cycles.
        if (auto known = _done.find(identity); known != _done.end()) return known->second;
        Boxed result = build();
        _done.emplace(identity, result);
        return result;
    }

    const ObjectSerializer& _serializer;
    std::unordered_map<const void*, Boxed> _done;
};

engine::nrbf::ReadOptions ReadOptionsFor(const engine::nrbf::Surrogates& surrogates) {
    engine::nrbf::ReadOptions options;
    options.surrogates = surrogates;
    return options;
}

}  // namespace

ObjectSerializer::ObjectSerializer(engine::nrbf::Surrogates surrogates)
    : _reader(ReadOptionsFor(surrogates)) {
    // The reader's options were copied from the parameter in the initializer list, so it can be
    // moved from only now. Writer and reader thus start with the same converters.
    _writeOptions.surrogates = std::move(surrogates);
}

void ObjectSerializer::Add(std::type_index type, ClassCodec codec) {
    // Checked before anything is inserted, so a refused class leaves the maps and _codecs
    // unchanged. The same class name under two different libraries is accepted, which is why
    // _byName is a multimap.
    if (IsRegistered(codec.layout->name, codec.layout->library)) {
        throw std::logic_error("another class is already registered as " + codec.layout->name);
    }
    // The maps hold positions, not pointers, because _codecs may move its elements as it grows.
    // With two codecs stored, the new one gets index 2, which is right only because push_back
    // follows.
    const std::size_t index = _codecs.size();
    _byName.emplace(codec.layout->name, index);
    _byType.emplace(type, index);
    _codecs.push_back(std::move(codec));
}

bool ObjectSerializer::IsRegistered(std::string_view name, std::string_view library) const {
    const auto [first, last] = _byName.equal_range(std::string(name));
    // Libraries are compared by simple name, so two that differ just in version count as the same
    // one.
    for (auto it = first; it != last; ++it)
        if (_codecs[it->second].librarySimpleName == LibrarySimpleName(library)) return true;
    return false;
}

// The name only narrows the candidates; holds then decides, since classes of different libraries
// can share a name. The returned pointer goes into _codecs, so a later registration may invalidate
// it.
const ClassCodec* ObjectSerializer::FindForWriting(const engine::Boxed& instance) const {
    const auto [first, last] = _byName.equal_range(std::string(instance.TypeName()));
    for (auto it = first; it != last; ++it)
        if (_codecs[it->second].holds(instance)) return &_codecs[it->second];
    return nullptr;
}

const ClassCodec* ObjectSerializer::FindForReading(
    const engine::nrbf::ClassInstance& record) const {
    // Dropping the version lets a record written under another version of the library still find
    // its codec.
    const std::string_view library = LibrarySimpleName(record.Library());
    const auto [first, last] = _byName.equal_range(record.Name());
    for (auto it = first; it != last; ++it)
        if (_codecs[it->second].librarySimpleName == library) return &_codecs[it->second];
    return nullptr;
}

void ObjectSerializer::Serialize(const engine::Boxed& graph, std::vector<std::uint8_t>& out) {
    StreamValues values(*this);
    // The whole graph is converted before WriteTo starts, so an error from the conversion leaves
    // out untouched.
    engine::nrbf::WriteTo(values.ToStream(graph), out, _writeOptions);
}

bool ObjectSerializer::CanSerialize(const engine::Boxed& graph) const {
    try {
        // Through the writer as well: only it measures nesting along every path to an object
        // that is met more than once, as the reader will.
        StreamValues values(*this);
        std::vector<std::uint8_t> scratch;
        // The converter alone would miss some nesting: an object first met at depth 2 and again
        // near the limit is answered from _done the second time, without its contents being
        // counted at the deeper place. The price is a full write into scratch for each check. Only
        // WriteError means no; other exceptions pass through.
        engine::nrbf::WriteTo(values.ToStream(graph), scratch, _writeOptions);
        return true;
    } catch (const engine::nrbf::WriteError&) {
        return false;
    }
}

engine::Boxed ObjectSerializer::Deserialize(std::span<const std::uint8_t> bytes) {
    // The bytes are read completely before any game value is made. The root has to stay alive
    // during the conversion, because GameValues recognizes shared objects by the identities of its
    // values.
    const Value root = _reader.Read(bytes);
    GameValues values(*this);
    return values.FromStream(root);
}

}  // namespace tarnwick::Runtime::GameData::Saving
