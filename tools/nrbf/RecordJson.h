#pragma once
#include <cstdint>
#include <span>

#include "engine/serialization/Limits.h"
#include "tools/nrbf/JsonValue.h"

namespace tools::nrbf {

// The stream record by record: one JSON object per top-level record, in stream order, with its
// offset, its record type and its fields; members and items nest inside their record ("values",
// "items"). Raw primitive members and items are bare JSON values. Throws FormatError like the
// reader, for the same damage.
Json RecordsToJson(std::span<const std::uint8_t> bytes, const engine::nrbf::Limits& limits = {});

}  // namespace tools::nrbf
