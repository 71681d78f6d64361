#pragma once
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "framework/utilities/TypeRegistry.h"

namespace tarnwick::Extensions {

// Run-time type look-ups by name, backed by the shared TypeRegistry. "None" is a null pointer (or
// an empty list).
class TypeExt {
public:
    // A name may carry its library after a comma ("tarnwick.Runtime.Thing, tarnwick.Runtime");
    // without one, the libraries are searched in the order they were first registered.
    static const RegisteredType* GetType(std::string_view name);
    // The type arguments named in a closed generic's full name: the name is split at every '['
    // and ']', empty pieces are dropped, every piece is looked up (null when unknown) and the
    // first one, the generic itself, is left out.
    static std::vector<const RegisteredType*> GetGenericHierarchy(std::string_view fullName);
    // The first concrete class whose direct base is `parentType` closed over exactly
    // `parameterTypes`, among the classes of the libraries of the parent and the arguments.
    static const RegisteredType* GetGenericInheritor(
        const RegisteredType& parentType, const std::vector<const RegisteredType*>& parameterTypes);
    // Every concrete class of `type`'s library that derives from it, in registration order.
    static std::vector<const RegisteredType*> GetChildTypes(const RegisteredType& type);

    // The class name without namespaces ("SaveSystem"): the registered name when there is one,
    // else the compiler's name of the type with its namespaces cut off.
    static std::string ClassNameOf(const std::type_info& type);
    // The compiler's readable name ("tarnwick::Runtime::Thing").
    static std::string ReadableNameOf(const std::type_info& type);
};

}  // namespace tarnwick::Extensions
