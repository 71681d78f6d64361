#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include "engine/serialization/Limits.h"
#include "engine/serialization/Surrogates.h"
#include "engine/serialization/Value.h"

namespace engine::nrbf {

struct ReadOptions {
    Limits limits;
    // Class records under these names (with members x, y, z [, w] as floats) come back as
    // vectors and quaternions; every other class record comes back as data.
    Surrogates surrogates;
    // The format allows object graphs with cycles (an object whose member refers back to it).
    // Save data holds none, so by default a cycle is an error; inspection tools allow them, and
    // the references that close a cycle then come back as back references.
    bool allowCycles = false;
};

// Decodes streams one after another, keeping its working tables between them, so that loading
// many files costs no more allocation than the values themselves. Not for concurrent use.
//
// The arrays, class instances and layouts of one decoded graph share a few blocks of memory,
// which go when the last of them goes: an object kept from a graph keeps those blocks (tens of
// bytes for each object of its graph). A reader makes its next graph in the same blocks once
// nothing of the last one is left.
class Reader {
public:
    explicit Reader(ReadOptions options = {});
    ~Reader();
    Reader(Reader&&) noexcept;
    Reader& operator=(Reader&&) noexcept;

    // As the free function Read below.
    Value Read(std::span<const std::uint8_t> bytes);
    const ReadOptions& Options() const;

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

// Decodes one complete stream into its root value. Boxed primitives (System.Boolean,
// System.Int32, System.Single with their m_value) come back as the primitive itself. Any damaged
// or unacceptable stream throws FormatError; nothing in the stream is trusted.
Value Read(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});

}  // namespace engine::nrbf
