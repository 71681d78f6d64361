/*
 * Keeps the list of known classes that name look-ups search. Every registration goes through Add,
 * which derives the short name, notes the library and stores the record; the callers then fill in
 * the generic details. Look-ups are linear walks in registration order.
 */
#include "framework/utilities/TypeRegistry.h"

#include <algorithm>

namespace tarnwick::Extensions {

bool RegisteredType::IsSubclassOf(const RegisteredType& ancestor) const {
    for (const RegisteredType* b = baseType; b != nullptr; b = b->baseType)
        if (b == &ancestor) return true;
    return false;
}

TypeRegistry& TypeRegistry::Shared() {
    static TypeRegistry registry;
    return registry;
}

RegisteredType& TypeRegistry::Add(std::string fullName, std::string assembly,
                                  const RegisteredType* base) {
    auto t = std::make_unique<RegisteredType>();
    // The search for the last dot starts at the first '[', so dots inside type arguments don't
    // count: "a.Box`1[[b.Item, b]]" gives "Box`1[[b.Item, b]]". With no bracket, find returns npos
    // and the whole name is searched.
    const std::size_t dot = fullName.rfind('.', fullName.find('['));
    t->name = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    t->fullName = std::move(fullName);
    if (std::find(_assemblies.begin(), _assemblies.end(), assembly) == _assemblies.end())
        _assemblies.push_back(assembly);
    t->assembly = std::move(assembly);
    t->baseType = base;
    _types.push_back(std::move(t));
    return *_types.back();
}

const RegisteredType& TypeRegistry::RegisterGenericDefinition(std::string fullName,
                                                              std::string assembly, int arity,
                                                              bool isAbstract) {
    RegisteredType& t = Add(std::move(fullName), std::move(assembly), nullptr);
    // At least 1, because IsGenericDefinition recognises an open generic by a positive arity.
    t.genericArity = std::max(arity, 1);
    t.isAbstract = isAbstract;
    return t;
}

RegisteredType& TypeRegistry::AddClosed(const RegisteredType& definition,
                                        std::vector<const RegisteredType*> arguments,
                                        const RegisteredType* base) {
    // For "a.Box`1" over "b.Item" from library "b" this builds "a.Box`1[[b.Item, b]]"; a second
    // argument follows after a comma in its own brackets.
    std::string fullName = definition.fullName + "[";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) fullName += ",";
        fullName += "[" + arguments[i]->fullName + ", " + arguments[i]->assembly + "]";
    }
    fullName += "]";
    RegisteredType& t = Add(std::move(fullName), definition.assembly, base);
    t.genericDefinition = &definition;
    t.genericArguments = std::move(arguments);
    return t;
}

void TypeRegistry::MarkSerializable(const RegisteredType& type) {
    for (auto& t : _types)
        if (t.get() == &type) t->serializable = true;
}

// The first record registered for a C++ type wins; open definitions have a null cppType and are
// skipped.
const RegisteredType* TypeRegistry::Find(const std::type_info& type) const {
    for (auto& t : _types)
        if (t->cppType != nullptr && *t->cppType == type) return t.get();
    return nullptr;
}

}  // namespace tarnwick::Extensions
