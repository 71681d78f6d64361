/*
 * Finds registered types by textual name, by generic base and arguments or by ancestry, and turns
 * runtime type information into readable names. The searches scan TypeRegistry::Shared() and
 * return non-owning pointers to its entries. GetGenericHierarchy cuts a generic's name into pieces
 * and resolves each through GetType; ClassNameOf asks the registry first and otherwise shortens
 * what ReadableNameOf gives.
 */
#include "framework/utilities/TypeExt.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace tarnwick::Extensions {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

const RegisteredType* FindIn(std::string_view fullName, std::string_view assembly) {
    for (auto& t : TypeRegistry::Shared().Types())
        if (t->fullName == fullName && t->assembly == assembly) return t.get();
    return nullptr;
}

// Every piece between the brackets of a generic's name, in order.
std::vector<std::string_view> SplitAtBrackets(std::string_view name) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // Goes one past the end so that a last piece with no bracket after it is still stored.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size() && name[i] != '[' && name[i] != ']') continue;
        // Adjacent brackets leave nothing between them and are skipped: "Box[[Item]]" gives Box
        // and Item.
        if (i > start) pieces.push_back(name.substr(start, i - start));
        start = i + 1;
    }
    return pieces;
}

}  // namespace

const RegisteredType* TypeExt::GetType(std::string_view name) {
    name = Trim(name);
    // A library qualifier follows the first comma outside brackets.
    int depth = 0;
    // In "Box[[Item, Core]]" the comma sits at depth 2 and is passed over.
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '[') ++depth;
        if (name[i] == ']') --depth;
        if (name[i] == ',' && depth == 0) {
            std::string_view assembly = Trim(name.substr(i + 1));
            // Drops further qualifiers: "Item, Core, X=1" leaves Core.
            assembly = assembly.substr(0, assembly.find(','));
            // A qualified name is looked up in that library alone, with no fallback to the others.
            return FindIn(Trim(name.substr(0, i)), Trim(assembly));
        }
    }
    // When several libraries hold the name, the first in registry order wins.
    for (const std::string& assembly : TypeRegistry::Shared().Assemblies())
        if (const RegisteredType* t = FindIn(name, assembly)) return t;
    return nullptr;
}

std::vector<const RegisteredType*> TypeExt::GetGenericHierarchy(std::string_view fullName) {
    std::vector<const RegisteredType*> types;
    for (std::string_view piece : SplitAtBrackets(fullName)) types.push_back(GetType(piece));
    // The first piece names the generic itself. Arguments that GetType cannot resolve stay in the
    // list as null.
    if (!types.empty()) types.erase(types.begin());
    return types;
}

const RegisteredType* TypeExt::GetGenericInheritor(
    const RegisteredType& parentType, const std::vector<const RegisteredType*>& parameterTypes) {
    // The parent's library is searched first, then those of the parameters, each once.
    std::vector<std::string> assemblies{parentType.assembly};
    for (const RegisteredType* p : parameterTypes)
        if (p != nullptr &&
            std::find(assemblies.begin(), assemblies.end(), p->assembly) == assemblies.end())
            assemblies.push_back(p->assembly);
    for (const std::string& assembly : assemblies) {
        for (auto& t : TypeRegistry::Shared().Types()) {
            if (t->assembly != assembly || !t->IsConcreteClass()) continue;
            const RegisteredType* base = t->baseType;
            // Only the immediate base is compared, and the arguments must agree in number and
            // order.
            if (base != nullptr && base->genericDefinition == &parentType &&
                base->genericArguments == parameterTypes)
                return t.get();
        }
    }
    return nullptr;
}

std::vector<const RegisteredType*> TypeExt::GetChildTypes(const RegisteredType& type) {
    std::vector<const RegisteredType*> children;
    // Subclasses registered under another library are left out.
    for (auto& t : TypeRegistry::Shared().Types())
        if (t->assembly == type.assembly && t->IsConcreteClass() && t->IsSubclassOf(type))
            children.push_back(t.get());
    return children;
}

std::string TypeExt::ReadableNameOf(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

std::string TypeExt::ClassNameOf(const std::type_info& type) {
    if (const RegisteredType* t = TypeRegistry::Shared().Find(type)) return t->name;
    const std::string readable = ReadableNameOf(type);
    // The last "::" outside template arguments starts the class name.
    int depth = 0;
    std::size_t start = 0;
    // For "game::Box<game::Item>" start becomes 6 and the inner "::" is ignored, which gives
    // "Box<game::Item>".
    for (std::size_t i = 0; i + 1 < readable.size(); ++i) {
        if (readable[i] == '<') ++depth;
        if (readable[i] == '>') --depth;
        if (depth == 0 && readable[i] == ':' && readable[i + 1] == ':') start = i + 2;
    }
    return readable.substr(start);
}

}  // namespace tarnwick::Extensions
