#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/DeclaredType.h"

namespace engine::nrbf {

struct MemberInfo {
    std::string name;
    DeclaredType type;
    friend bool operator==(const MemberInfo&, const MemberInfo&) = default;
};

// What a class record describes: the full type name ("Ns.Outer+Inner"), the library it lives in
// (empty for the platform's own system library) and the members in stream order. Instances of
// one class share one layout; the writer describes a layout once and refers back to it.
struct ClassLayout {
    std::string name;
    std::string library;
    std::vector<MemberInfo> members;

    bool IsSystemClass() const { return library.empty(); }
    // -1 when there is no such member.
    int IndexOf(std::string_view member) const;

    friend bool operator==(const ClassLayout&, const ClassLayout&) = default;
};

}  // namespace engine::nrbf
