#include "engine/serialization/ClassInstance.h"

#include "engine/serialization/Array.h"

namespace engine::nrbf {

const Value* ClassInstance::Find(std::string_view member) const {
    const int index = layout->IndexOf(member);
    return index < 0 ? nullptr : &values[static_cast<std::size_t>(index)];
}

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
        layout->members.push_back({std::move(member), DeclaredTypeFor(value)});
        values.push_back(std::move(value));
    }
    return Make(std::move(layout), std::move(values), isValueType);
}

TypeSpec DeclaredTypeFor(const Value& value) {
    switch (value.Kind()) {
        case ValueKind::Bool:
            return TypeSpec::Primitive(PrimitiveType::Boolean);
        case ValueKind::Int32:
            return TypeSpec::Primitive(PrimitiveType::Int32);
        case ValueKind::Float:
            return TypeSpec::Primitive(PrimitiveType::Single);
        case ValueKind::String:
            return TypeSpec::String();
        case ValueKind::Array: {
            const auto array = value.AsArray();
            if (!array) return TypeSpec::Object();
            switch (array->element.kind) {
                case BinaryType::Object:
                    return TypeSpec::ObjectArray();
                case BinaryType::String:
                    return TypeSpec::StringArray();
                case BinaryType::Primitive:
                    return TypeSpec::PrimitiveArray(array->element.primitive);
                default:
                    return TypeSpec::Object();
            }
        }
        case ValueKind::Class: {
            const auto instance = value.AsClass();
            if (!instance) return TypeSpec::Object();
            if (instance->layout->IsSystemClass()) return TypeSpec::SystemClass(instance->Name());
            return TypeSpec::Class(instance->Name(), instance->Library());
        }
        default:
            return TypeSpec::Object();
    }
}

bool Fits(const TypeSpec& declared, const Value& value) {
    const ValueKind kind = value.Kind();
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
            return array->element.kind != BinaryType::Primitive;
        case BinaryType::StringArray:
            return array->element.kind == BinaryType::String;
        case BinaryType::PrimitiveArray:
            return array->element.kind == BinaryType::Primitive &&
                   array->element.primitive == declared.primitive;
        default:
            return false;
    }
}

}  // namespace engine::nrbf
