/*
 * Finds a member's position by a linear scan, so the first match wins.
 */
#include "engine/serialization/ClassLayout.h"

namespace engine::nrbf {

int ClassLayout::IndexOf(std::string_view member) const {
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i].name == member) return static_cast<int>(i);
    return -1;
}

}  // namespace engine::nrbf
