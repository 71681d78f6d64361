#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Boxed.h"
#include "engine/serialization/Reader.h"
#include "engine/serialization/Surrogates.h"
#include "engine/serialization/Writer.h"
#include "framework/saving/ClassCodec.h"
#include "framework/saving/SerializableValue.h"

namespace tarnwick::Runtime::GameData::Saving {

// The object serializer: writes a graph of untyped values as one MS-NRBF stream and reads it
// back. Scalars, texts and object and string arrays travel as themselves, vectors and
// quaternions through the surrogates' converters (members x, y, z [, w] as 32-bit floats), and
// instances of registered classes as class records. Shared arrays and instances stay shared.
// Reading trusts nothing in the bytes and makes only the classes it was told about.
// Not for concurrent use.
class ObjectSerializer {
public:
    explicit ObjectSerializer(engine::nrbf::Surrogates surrogates = {});

    // Makes instances of T writable and readable. Registering a class again does nothing;
    // another class under a name and library already taken is a std::logic_error.
    template <SerializableClass T>
    void Register() {
        if (_byType.contains(std::type_index(typeid(T)))) return;
        Add(std::type_index(typeid(T)), ClassCodec::For<T>(_writeOptions.surrogates));
    }
    bool IsRegistered(std::string_view name, std::string_view library) const;

    // Throws engine::nrbf::WriteError for a graph files cannot hold: a colour, an instance of a
    // class that was not registered, a cycle, values nested deeper than the format's limit.
    void Serialize(const engine::Boxed& graph, std::vector<std::uint8_t>& out);
    // Whether Serialize would take the graph: no colour and no instance of an unregistered class
    // anywhere in it, no cycle, no nesting past the format's limit along any path.
    bool CanSerialize(const engine::Boxed& graph) const;
    // Throws engine::nrbf::FormatError for damaged bytes and engine::InvalidCastError for a
    // value the game cannot hold (a class it does not know, an array of another element type).
    engine::Boxed Deserialize(std::span<const std::uint8_t> bytes);

    const engine::nrbf::Surrogates& Surrogates() const { return _writeOptions.surrogates; }

    // The codec of the instance's class, or null when the class was not registered.
    const ClassCodec* FindForWriting(const engine::Boxed& instance) const;
    // The codec whose class name and library (by its name before the version) the record
    // names, or null.
    const ClassCodec* FindForReading(const engine::nrbf::ClassInstance& record) const;

private:
    void Add(std::type_index type, ClassCodec codec);

    std::vector<ClassCodec> _codecs;
    std::unordered_map<std::type_index, std::size_t> _byType;
    std::unordered_multimap<std::string, std::size_t> _byName;
    engine::nrbf::WriteOptions _writeOptions;
    engine::nrbf::Reader _reader;
};

}  // namespace tarnwick::Runtime::GameData::Saving
