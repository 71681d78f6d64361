/*
 * Builds type descriptions through one factory per kind and turns them into text for messages.
 * Each factory sets the fields its kind uses and leaves the others at None or empty. Equality
 * compares all four fields, so a stray value in an unused one would make two equal types differ.
 */
#include "engine/serialization/DeclaredType.h"

#include <utility>

namespace engine::nrbf {

DeclaredType DeclaredType::Primitive(PrimitiveType type) {
    return {BinaryType::Primitive, type, {}, {}};
}
DeclaredType DeclaredType::String() {
    return {BinaryType::String, PrimitiveType::None, {}, {}};
}
DeclaredType DeclaredType::Object() {
    return {BinaryType::Object, PrimitiveType::None, {}, {}};
}
DeclaredType DeclaredType::SystemClass(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}};
}
// An empty library does not turn this into a SystemClass: the kinds differ, so the two compare
// unequal.
DeclaredType DeclaredType::Class(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(library)};
}
DeclaredType DeclaredType::ObjectArray() {
    return {BinaryType::ObjectArray, PrimitiveType::None, {}, {}};
}
DeclaredType DeclaredType::StringArray() {
    return {BinaryType::StringArray, PrimitiveType::None, {}, {}};
}
DeclaredType DeclaredType::PrimitiveArray(PrimitiveType type) {
    return {BinaryType::PrimitiveArray, type, {}, {}};
}

bool IsModelPrimitive(PrimitiveType type) {
    return type == PrimitiveType::Boolean || type == PrimitiveType::Int32 ||
           type == PrimitiveType::Single;
}

// The switch has no default, so a kind outside the enumeration falls through to the question mark.
// PrimitiveArray with Int32 gives Int32[].
std::string Describe(const DeclaredType& type) {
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
            return "class " + type.className + ", " + type.library;
        case BinaryType::ObjectArray:
            return "Object[]";
        case BinaryType::StringArray:
            return "String[]";
        case BinaryType::PrimitiveArray:
            return std::string(Name(type.primitive)) + "[]";
    }
    return "?";
}

}  // namespace engine::nrbf
