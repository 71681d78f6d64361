#pragma once
#include <memory>
#include <vector>

#include "engine/serialization/DeclaredType.h"
#include "engine/serialization/Value.h"

namespace engine::nrbf {

// A single-dimensional, zero-based array. The element type decides the record: Object gives an
// object array, String a string array, a primitive type a primitive array, anything else (a class
// type, or an array type for arrays of arrays) a general binary array.
struct Array {
    DeclaredType element = DeclaredType::Object();
    std::vector<Value> items;

    static std::shared_ptr<Array> Make(DeclaredType element, std::vector<Value> items = {});
    static std::shared_ptr<Array> Objects(std::vector<Value> items);
    static std::shared_ptr<Array> Strings(std::vector<Value> items);
};

}  // namespace engine::nrbf
