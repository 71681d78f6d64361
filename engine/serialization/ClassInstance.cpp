/*
 * Builds class instances whose values run parallel to the members of a shared layout, and relates
 * values to declared types. One Make takes a finished layout; the other derives it from the values
 * through DeclaredTypeFor and hands over to the first. Fits asks the reverse question, whether a
 * value may stand where a type is declared, and accepts each value for the type DeclaredTypeFor
 * gives it.
 */
#include "engine/serialization/ClassInstance.h"

#include "engine/serialization/Array.h"

namespace engine::nrbf {

// The layout's index is used directly on values, so both must have the same length and order. Null
// means there is no such member; otherwise the pointer is into values and lasts only while that
// vector is not reallocated.
const Value* ClassInstance::Find(std::string_view member) const {
    const int index = layout->IndexOf(member);
    return index < 0 ? nullptr : &values[static_cast<std::size_t>(index)];
}

// Takes both parts as they are; the caller must supply one value for each layout member, in order.
std::shared_ptr<ClassInstance> ClassInstance::Make(std::shared_ptr<const ClassLayout> layout,
                                                   std::vector<Value> values, bool isValueType) {
    auto instance = std::make_shared<ClassInstance>();
    instance->layout = std::move(layout);
    instance->values = std::move(values);
    instance->isValueType = isValueType;
    return instance;
}

std::shared_ptr<ClassInstance> ClassInstance::Make(
    std::string name, std::string library, std::vector<std::pair<std::string, Value>> members,
    bool isValueType) {
    auto layout = std::make_shared<ClassLayout>();
    layout->name = std::move(name);
    layout->library = std::move(library);
    std::vector<Value> values;
    values.reserve(members.size());
    for (auto& [member, value] : members) {
        // The type has to be read before the next line moves the value away.
        layout->members.push_back({std::move(member), DeclaredTypeFor(value)});
        values.push_back(std::move(value));
    }
    return Make(std::move(layout), std::move(values), isValueType);
}

// Picks the narrowest type this code can name and falls back to Object for the rest, such as null
// or Vector3. An array with Int32 elements becomes a primitive array of Int32.
DeclaredType DeclaredTypeFor(const Value& value) {
    switch (value.Kind()) {
        case ValueKind::Bool:
            return DeclaredType::Primitive(PrimitiveType::Boolean);
        case ValueKind::Int32:
            return DeclaredType::Primitive(PrimitiveType::Int32);
        case ValueKind::Float:
            return DeclaredType::Primitive(PrimitiveType::Single);
        case ValueKind::String:
            return DeclaredType::String();
        case ValueKind::Array: {
            const auto array = value.AsArray();
            if (!array) return DeclaredType::Object();
            switch (array->element.kind) {
                case BinaryType::Object:
                    return DeclaredType::ObjectArray();
                case BinaryType::String:
                    return DeclaredType::StringArray();
                case BinaryType::Primitive:
                    return DeclaredType::PrimitiveArray(array->element.primitive);
                default:
                    // Arrays of classes or of arrays are declared as plain Object.
                    return DeclaredType::Object();
            }
        }
        case ValueKind::Class: {
            const auto instance = value.AsClass();
            if (!instance) return DeclaredType::Object();
            if (instance->layout->IsSystemClass())
                return DeclaredType::SystemClass(instance->Name());
            return DeclaredType::Class(instance->Name(), instance->Library());
        }
        default:
            return DeclaredType::Object();
    }
}

bool Fits(const DeclaredType& declared, const Value& value) {
    const ValueKind kind = value.Kind();
    // Primitives are settled before the null test, because null fits every declared type except a
    // primitive.
    if (declared.kind == BinaryType::Primitive) {
        switch (declared.primitive) {
            case PrimitiveType::Boolean:
                return kind == ValueKind::Bool;
            case PrimitiveType::Int32:
                return kind == ValueKind::Int32;
            case PrimitiveType::Single:
                return kind == ValueKind::Float;
            default:
                return false;
        }
    }
    if (kind == ValueKind::Null) return true;
    switch (declared.kind) {
        case BinaryType::Object:
            return true;
        case BinaryType::String:
            return kind == ValueKind::String;
        case BinaryType::SystemClass:
        case BinaryType::Class:
            // Only the kind is compared, not the class name or library.
            return kind == ValueKind::Class || kind == ValueKind::Vector3 ||
                   kind == ValueKind::Quaternion || kind == ValueKind::Array;
        default:
            break;
    }
    if (kind != ValueKind::Array) return false;
    const auto array = value.AsArray();
    if (!array) return false;
    switch (declared.kind) {
        case BinaryType::ObjectArray:
            // An array of strings fits an object array, but an array of Int32 does not, since its
            // elements are stored as primitives.
            return array->element.kind != BinaryType::Primitive;
        case BinaryType::StringArray:
            return array->element.kind == BinaryType::String;
        case BinaryType::PrimitiveArray:
            // The primitive must match exactly; nothing is converted or widened.
            return array->element.kind == BinaryType::Primitive &&
                   array->element.primitive == declared.primitive;
        default:
            return false;
    }
}

}  // namespace engine::nrbf
