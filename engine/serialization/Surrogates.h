#pragma once
#include <string>
#include <string_view>

namespace engine::nrbf {

struct TypeName {
    std::string name;
    std::string library;
    friend bool operator==(const TypeName&, const TypeName&) = default;
};

// "name, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null": the full name of a library
// without a strong name, the form class records carry.
std::string LibraryName(std::string_view name, std::string_view version = "0.0.0.0");

// The type names under which vectors and quaternions travel. They are written through
// surrogates (members x, y, z [, w] as 32-bit floats) under their own names, so the names are the
// platform's to choose; a stream's class record counts as a vector only when both name and
// library match exactly.
struct Surrogates {
    TypeName vector3{"engine.Vector3", LibraryName("engine")};
    TypeName quaternion{"engine.Quaternion", LibraryName("engine")};
};

}  // namespace engine::nrbf
