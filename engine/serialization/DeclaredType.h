#pragma once
#include <string>

#include "engine/serialization/FormatCodes.h"

namespace engine::nrbf {

// The declared type of a class member or of an array's items, as a stream describes it. A class
// type names its library by name; the writer turns that into a library record and its id.
struct DeclaredType {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray only
    std::string className;                          // SystemClass and Class only
    std::string library;                            // Class only

    static DeclaredType Primitive(PrimitiveType type);
    static DeclaredType String();
    static DeclaredType Object();
    static DeclaredType SystemClass(std::string name);
    static DeclaredType Class(std::string name, std::string library);
    static DeclaredType ObjectArray();
    static DeclaredType StringArray();
    static DeclaredType PrimitiveArray(PrimitiveType type);

    friend bool operator==(const DeclaredType&, const DeclaredType&) = default;
};

// The primitive types the value model holds: flags, 32-bit integers and 32-bit floats.
bool IsModelPrimitive(PrimitiveType type);

// "Int32", "String", "Object[]", "class Ns.Name, Library"... for messages.
std::string Describe(const DeclaredType& type);

}  // namespace engine::nrbf
