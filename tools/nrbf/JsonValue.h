#pragma once
// The JSON form of a value graph, shared by `nrbf dump` and `nrbf write`:
//
//   null, true, 42 (Int32), 1.5 (Single: always printed with a fraction or exponent), "text"
//   {"$float": "NaN" | "Infinity" | "-Infinity"}
//   [ ... ]                                        an object array
//   {"$array": TYPE, "items": [ ... ]}             any other array (string, primitive, class...)
//   {"$class": NAME, "$library": LIB, "$struct": true, "members": [
//       {"name": NAME, "type": TYPE, "value": VALUE}, ... ]}
//                                                  no $library: a system class; $struct: a
//                                                  value type; "type" may be left out on input
//   {"$vector3": [x, y, z]}, {"$quaternion": [x, y, z, w]}
//   "$id": N on an array or class met more than once, {"$ref": N} where it is met again
//
// TYPE is "Boolean", "Int32", "Single", "String", "Object", "Object[]", "String[]", "Int32[]"
// (etc.), or {"class": NAME} / {"class": NAME, "library": LIB}.
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/serialization/DeclaredType.h"
#include "engine/serialization/Value.h"

namespace tools::nrbf {

using Json = nlohmann::ordered_json;

class JsonFormError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses JSON text for FromJson. An integer written without a fraction or an exponent that does
// not fit in 64 bits is a JsonFormError (the parser would quietly make it a float), as is text
// that is not JSON at all.
Json ParseText(std::string_view text);

Json ToJson(const engine::nrbf::Value& root);
Json TypeToJson(const engine::nrbf::DeclaredType& type);
// Nesting deeper than `maxDepth` is a JsonFormError, like any other malformed input.
engine::nrbf::Value FromJson(const Json& json, int maxDepth = 64);
engine::nrbf::DeclaredType TypeFromJson(const Json& json);

}  // namespace tools::nrbf
