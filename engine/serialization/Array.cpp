/*
 * Builds shared arrays from an element type and items that are moved in. Objects and Strings only
 * fix the element type; no item is checked against it.
 */
#include "engine/serialization/Array.h"

#include <utility>

namespace engine::nrbf {

std::shared_ptr<Array> Array::Make(DeclaredType element, std::vector<Value> items) {
    auto array = std::make_shared<Array>();
    array->element = std::move(element);
    array->items = std::move(items);
    return array;
}

std::shared_ptr<Array> Array::Objects(std::vector<Value> items) {
    return Make(DeclaredType::Object(), std::move(items));
}

std::shared_ptr<Array> Array::Strings(std::vector<Value> items) {
    return Make(DeclaredType::String(), std::move(items));
}

}  // namespace engine::nrbf
