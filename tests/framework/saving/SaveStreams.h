#pragma once
// Save files spelled out record by record, as the format lays them out.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "tests/engine/serialization/StreamBytes.h"

namespace saving_test {

using engine::nrbf::test::StreamBytes;

// An object array of 32-bit integers at the root.
inline std::vector<std::uint8_t> IntArrayStream(std::initializer_list<std::int32_t> items) {
    StreamBytes bytes;
    bytes.Header().U8(0x10).I32(1).I32(static_cast<std::int32_t>(items.size()));
    for (std::int32_t item : items) bytes.Hex("08 08").I32(item);
    return bytes.End();
}

// A boxed 32-bit integer at the root.
inline std::vector<std::uint8_t> BoxedIntStream(std::int32_t value) {
    return StreamBytes()
        .Header()
        .U8(0x04)
        .I32(1)
        .Lps("System.Int32")
        .I32(1)
        .Lps("m_value")
        .Hex("00 08")
        .I32(value)
        .End();
}

}  // namespace saving_test
