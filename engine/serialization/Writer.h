#pragma once
#include <cstdint>
#include <vector>

#include "engine/serialization/Limits.h"
#include "engine/serialization/Surrogates.h"
#include "engine/serialization/Value.h"

namespace engine::nrbf {

struct WriteOptions {
    Surrogates surrogates;
    // The reader's bounds, kept by the writer so that it never writes a stream the reader would
    // refuse: a graph beyond any of them is a WriteError. Nesting is counted as the reader counts
    // it, along references and inline (structs inside structs).
    Limits limits;
};

// Writes one complete stream for the graph under `root`, laid out record for record as .NET's
// BinaryFormatter lays out the same graph: header, then objects breadth-first from the root (an
// object met in a slot gets its id and a member reference there, and its record after the
// current object), a library record before the first record that needs the library, class
// metadata once per class and a ClassWithId record after that, strings as object-string
// records, primitives in object slots as typed primitive records, null runs in arrays merged,
// structs under their own class type inline with negative ids, and the end record. Ids come from
// one counter shared by objects, strings, inline structs and libraries.
//
// A bool, int or float root is written boxed, like the platform boxes it. A null root cannot be
// written (there is no root object). Throws WriteError for graphs the format cannot hold.
std::vector<std::uint8_t> Write(const Value& root, const WriteOptions& options = {});

// The same into `out` (cleared first), so that a caller can reuse its buffer.
void WriteTo(const Value& root, std::vector<std::uint8_t>& out, const WriteOptions& options = {});

}  // namespace engine::nrbf
