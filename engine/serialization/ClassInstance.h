#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/serialization/ClassLayout.h"
#include "engine/serialization/Value.h"

namespace engine::nrbf {

// An instance of a class as data: its layout (name, library, members with their declared types)
// and one value per member. Nothing is ever looked up or created from the name.
//
// A value type (a struct) is written inline, with a negative id, wherever its declared type is
// its own class; in an Object slot it is boxed and referenced like any other object.
struct ClassInstance {
    std::shared_ptr<const ClassLayout> layout;
    std::vector<Value> values;
    bool isValueType = false;

    const std::string& Name() const { return layout->name; }
    const std::string& Library() const { return layout->library; }
    // Null when the class has no such member.
    const Value* Find(std::string_view member) const;

    static std::shared_ptr<ClassInstance> Make(std::shared_ptr<const ClassLayout> layout,
                                               std::vector<Value> values, bool isValueType = false);
    // Declares each member with the type its value suggests (DeclaredTypeFor).
    static std::shared_ptr<ClassInstance> Make(std::string name, std::string library,
                                               std::vector<std::pair<std::string, Value>> members,
                                               bool isValueType = false);
};

// The type a member holding `value` is declared with when nothing else says: the primitive type
// of a scalar, String for text, the array type of an array, the class of an instance, Object for
// null, vectors and quaternions (boxed).
DeclaredType DeclaredTypeFor(const Value& value);

// Whether a slot declared `declared` may hold `value`; the writer writes and the reader accepts
// exactly these. Null fits every slot but a primitive one. A class slot takes instances (of any
// class: the declared one may be a base), vectors, quaternions and arrays (array classes); an
// object-array slot takes any array of references (arrays are covariant), a string-array or
// primitive-array slot only its own kind.
bool Fits(const DeclaredType& declared, const Value& value);

}  // namespace engine::nrbf
