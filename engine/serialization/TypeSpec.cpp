/*
 * Makes type descriptions and puts them into words. Each factory fills kind, primitive type, class
 * name and library in that order, with None or empty text where the kind has no use for a field.
 * Describe branches on the kind and reads only the fields that kind fills.
 */
#include "engine/serialization/TypeSpec.h"

#include <utility>

namespace engine::nrbf {

TypeSpec TypeSpec::Primitive(PrimitiveType type) {
    return {BinaryType::Primitive, type, {}, {}};
}
TypeSpec TypeSpec::String() {
    return {BinaryType::String, PrimitiveType::None, {}, {}};
}
TypeSpec TypeSpec::Object() {
    return {BinaryType::Object, PrimitiveType::None, {}, {}};
}
TypeSpec TypeSpec::SystemClass(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}};
}
TypeSpec TypeSpec::Class(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(library)};
}
TypeSpec TypeSpec::ObjectArray() {
    return {BinaryType::ObjectArray, PrimitiveType::None, {}, {}};
}
TypeSpec TypeSpec::StringArray() {
    return {BinaryType::StringArray, PrimitiveType::None, {}, {}};
}
// The primitive type is that of the items.
TypeSpec TypeSpec::PrimitiveArray(PrimitiveType type) {
    return {BinaryType::PrimitiveArray, type, {}, {}};
}

// The three primitives that have a ValueKind of their own; for others, such as Double, this is
// false.
bool IsModelPrimitive(PrimitiveType type) {
    return type == PrimitiveType::Boolean || type == PrimitiveType::Int32 ||
           type == PrimitiveType::Single;
}

std::string Describe(const TypeSpec& type) {
    switch (type.kind) {
        case BinaryType::Primitive:
            return std::string(Name(type.primitive));
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::SystemClass:
            return "class " + type.className;
        case BinaryType::Class:
            // Class "A" in library "L" gives "class A, L".
            return "class " + type.className + ", " + type.library;
        case BinaryType::ObjectArray:
            return "Object[]";
        case BinaryType::StringArray:
            return "String[]";
        case BinaryType::PrimitiveArray:
            return std::string(Name(type.primitive)) + "[]";
    }
    // Reached only when the kind holds a number that is no enumerator.
    return "?";
}

}  // namespace engine::nrbf
