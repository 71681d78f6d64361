#pragma once
// Small values with the exact bytes of their streams, derived field by field from the format and
// from how BinaryFormatter lays a graph out. Shared by the writer, reader, JSON and CLI tests and
// by the fuzzer's seed corpus.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/serialization/ClassInstance.h"
#include "engine/serialization/Value.h"

namespace engine::nrbf::test {

inline const std::string kLibrary = "Demo, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
// The default surrogate names (Surrogates{}): both types live in this library.
inline const std::string kEngineLibrary =
    "engine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// An instance of class Demo.Item (library kLibrary) with one Int32 member n.
std::shared_ptr<ClassInstance> Item(std::int32_t n);

struct TestVector {
    std::string name;  // also usable as a file name
    Value value;
    std::vector<std::uint8_t> bytes;
};

inline void PrintTo(const TestVector& vector, std::ostream* out) {
    *out << vector.name;
}

// Fresh values on every call, so that no test sees another's changes.
std::vector<TestVector> TestVectors();

}  // namespace engine::nrbf::test
