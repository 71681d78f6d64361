/*
 * Compares boxed values and names their kinds for cast errors. Equality visits both variants at
 * once, and SameValue picks the rule from the pair of held types: by value for scalars, by shared
 * pointer for arrays and instances. ThrowCast builds its message from TypeName, so a failed read
 * reports what is held as well as what was wanted.
 */
#include "engine/core/Boxed.h"

#include <cmath>

namespace engine {

namespace {

// Boxed numbers compare exactly, except that NaN equals NaN: a value is always equal to itself,
// so a stored NaN is found again.
bool SameFloat(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The plain overloads win over the templates for their exact types, which is how floats and the
// types made of floats get the NaN rule in each part: a vector (NaN, 1, 2) equals its own copy.
struct SameValue {
    bool operator()(std::monostate, std::monostate) const { return true; }
    bool operator()(float a, float b) const { return SameFloat(a, b); }
    bool operator()(const Vector3& a, const Vector3& b) const {
        return SameFloat(a.x, b.x) && SameFloat(a.y, b.y) && SameFloat(a.z, b.z);
    }
    bool operator()(const Quaternion& a, const Quaternion& b) const {
        return SameFloat(a.x, b.x) && SameFloat(a.y, b.y) && SameFloat(a.z, b.z) &&
               SameFloat(a.w, b.w);
    }
    bool operator()(const Color& a, const Color& b) const {
        return SameFloat(a.r, b.r) && SameFloat(a.g, b.g) && SameFloat(a.b, b.b) &&
               SameFloat(a.a, b.a);
    }
    // Only an instance record has an object member, and its pointer alone decides. Array pointers
    // compare by identity too, so two arrays with the same items differ unless they are shared.
    template <class T>
    bool operator()(const T& a, const T& b) const {
        if constexpr (requires { a.object; })
            return a.object == b.object;
        else
            return a == b;
    }
    // Chosen when the held types differ, so nothing is converted: int32 1 and float 1 are unequal.
    template <class T, class U>
    bool operator()(const T&, const U&) const {
        return false;
    }
};

}  // namespace

std::string_view Boxed::KindName(Kind kind) {
    switch (kind) {
        case Kind::Empty:
            return "empty";
        case Kind::Bool:
            return "bool";
        case Kind::Int32:
            return "int32";
        case Kind::Float:
            return "float";
        case Kind::String:
            return "string";
        case Kind::Vector3:
            return "vector3";
        case Kind::Quaternion:
            return "quaternion";
        case Kind::Color:
            return "color";
        case Kind::ObjectArray:
            return "object array";
        case Kind::StringArray:
            return "string array";
        case Kind::Instance:
            return "instance";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

std::string_view Boxed::TypeName() const {
    if (auto* held = std::get_if<Held>(&_value)) return held->name;
    return KindName(GetKind());
}

void Boxed::ThrowCast(std::string_view wanted) const {
    throw InvalidCastError("cannot read a boxed " + std::string(TypeName()) + " as " +
                           std::string(wanted));
}

bool operator==(const Boxed& a, const Boxed& b) {
    return std::visit(SameValue{}, a._value, b._value);
}

}  // namespace engine
