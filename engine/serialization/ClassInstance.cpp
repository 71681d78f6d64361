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
        case ValueKind::Bool: return TypeSpec::Primitive(PrimitiveType::Boolean);
        case ValueKind::Int32: return TypeSpec::Primitive(PrimitiveType::Int32);
        case ValueKind::Float: return TypeSpec::Primitive(PrimitiveType::Single);
        case ValueKind::String: return TypeSpec::String();
        case ValueKind::Array: {
            const auto array = value.AsArray();
            if (!array) return TypeSpec::Object();
            switch (array->element.kind) {
                case BinaryType::Object: return TypeSpec::ObjectArray();
                case BinaryType::String: return TypeSpec::StringArray();
                case BinaryType::Primitive:
                    return TypeSpec::PrimitiveArray(array->element.primitive);
                default: return TypeSpec::Object();
            }
        }
        case ValueKind::Class: {
            const auto instance = value.AsClass();
            if (!instance) return TypeSpec::Object();
            if (instance->layout->IsSystemClass()) return TypeSpec::SystemClass(instance->Name());
            return TypeSpec::Class(instance->Name(), instance->Library());
        }
        default: return TypeSpec::Object();
    }
}

}  // namespace engine::nrbf
