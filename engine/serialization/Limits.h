#pragma once
#include <cstdint>

namespace engine::nrbf {

// How deep values may nest below the root, the root being 1, counted along references and one
// more for every struct written inline. The writer and the reader share it so that the writer
// never writes a stream the reader refuses.
inline constexpr int kMaxDepth = 64;

// Bounds a reader puts on an untrusted stream. Every one of them turns into a FormatError
// (LimitExceeded) instead of an allocation or a loop the input could make arbitrarily large.
struct Limits {
    // Nesting of values below the root, counted both in inline records (structs inside structs)
    // and along the references of the decoded graph.
    int maxDepth = kMaxDepth;
    // Records of every kind, the header and the end record included.
    int maxRecords = 65536;
    // Items of one array.
    int maxArrayLength = 1 << 20;
    // Array items and class members of the whole stream together. A null run of four bytes can
    // stand for a million items, so the length of one array alone bounds nothing.
    std::int64_t maxElements = 1 << 20;
    // UTF-8 bytes of one string (names included).
    int maxStringLength = 1 << 20;
    // UTF-8 bytes of all the strings of the decoded graph. A string referred to again is copied
    // into each slot, so a few bytes of references can stand for a great deal of text.
    std::int64_t maxTextBytes = std::int64_t{1} << 26;
    int maxMembers = 1024;
};

}  // namespace engine::nrbf
