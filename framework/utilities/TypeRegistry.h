#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace tarnwick::Extensions {

// What the run-time type look-ups know about one class. C++ has no reflection, so classes that
// take part in look-ups by name are registered with their full (dotted) name and the library
// ("assembly") that declares them.
struct RegisteredType {
    std::string fullName;  // "tarnwick.Runtime.Thing"; closed generics carry their arguments
    std::string name;      // the part after the last dot
    std::string assembly;
    const std::type_info* cppType = nullptr;  // null for an open generic definition
    const RegisteredType* baseType = nullptr;
    bool isAbstract = false;
    bool serializable = false;
    int genericArity = 0;                               // open definitions only
    const RegisteredType* genericDefinition = nullptr;  // closed generics only
    std::vector<const RegisteredType*> genericArguments;

    bool IsGenericDefinition() const { return genericArity > 0 && genericDefinition == nullptr; }
    bool IsClosedGeneric() const { return genericDefinition != nullptr; }
    // A class a library declares that can have instances: neither abstract nor an open generic.
    // Closed generics are made from a declaration rather than declared, so they are not counted.
    bool IsConcreteClass() const {
        return !isAbstract && !IsGenericDefinition() && !IsClosedGeneric();
    }
    // Strictly derives from `ancestor` (through any number of bases).
    bool IsSubclassOf(const RegisteredType& ancestor) const;
};

// The registered classes, in registration order, and their libraries in the order each was first
// named. Registration happens at start-up on the main thread; entries are never removed, so the
// records stay where they are for the whole run.
class TypeRegistry {
public:
    static TypeRegistry& Shared();

    template <class T>
    const RegisteredType& Register(std::string fullName, std::string assembly,
                                   const RegisteredType* base = nullptr) {
        RegisteredType& t = Add(std::move(fullName), std::move(assembly), base);
        t.cppType = &typeid(T);
        t.isAbstract = std::is_abstract_v<T>;
        return t;
    }
    // A generic class itself ("tarnwick.Values.DataObject`1"), which has no C++ type of its own.
    const RegisteredType& RegisterGenericDefinition(std::string fullName, std::string assembly,
                                                    int arity, bool isAbstract = false);
    // A generic class closed over `arguments`; its full name lists the arguments in brackets.
    template <class T>
    const RegisteredType& RegisterClosed(const RegisteredType& definition,
                                         std::vector<const RegisteredType*> arguments,
                                         const RegisteredType* base = nullptr) {
        RegisteredType& t = AddClosed(definition, std::move(arguments), base);
        t.cppType = &typeid(T);
        t.isAbstract = std::is_abstract_v<T>;
        return t;
    }
    void MarkSerializable(const RegisteredType& type);

    const RegisteredType* Find(const std::type_info& type) const;
    template <class T>
    const RegisteredType* Find() const {
        return Find(typeid(T));
    }
    const std::vector<std::unique_ptr<RegisteredType>>& Types() const { return _types; }
    const std::vector<std::string>& Assemblies() const { return _assemblies; }

private:
    RegisteredType& Add(std::string fullName, std::string assembly, const RegisteredType* base);
    RegisteredType& AddClosed(const RegisteredType& definition,
                              std::vector<const RegisteredType*> arguments,
                              const RegisteredType* base);

    std::vector<std::unique_ptr<RegisteredType>> _types;
    std::vector<std::string> _assemblies;
};

}  // namespace tarnwick::Extensions
