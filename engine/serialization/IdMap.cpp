/*
 * Keeps ids near zero in two vectors indexed by magnitude and the rest, 0 included, in a hash map;
 * Find and Insert use the same test to choose.
 */
#include "engine/serialization/IdMap.h"

#include <algorithm>

namespace engine::nrbf {

std::uint32_t IdMap::Find(std::int32_t id) const {
    const std::uint64_t slot = Magnitude(id);
    if (id != 0 && slot <= _denseLimit) {
        const auto& dense = id > 0 ? _positive : _negative;
        return slot < dense.size() ? dense[slot] : kNone;
    }
    const auto found = _far.find(id);
    return found == _far.end() ? kNone : found->second;
}

bool IdMap::Insert(std::int32_t id, std::uint32_t index) {
    const std::uint64_t slot = Magnitude(id);
    if (id != 0 && slot <= _denseLimit) {
        auto& dense = id > 0 ? _positive : _negative;
        if (slot >= dense.size()) {
            // At size 10, id 12 grows the vector to 20, not 13; the cap still leaves room for the
            // slot at _denseLimit.
            const std::size_t grown = std::max<std::size_t>(slot + 1, dense.size() * 2);
            dense.resize(std::min<std::size_t>(grown, _denseLimit + 1), kNone);
        }
        if (dense[slot] != kNone) return false;
        dense[slot] = index;
        return true;
    }
    return _far.emplace(id, index).second;
}

}  // namespace engine::nrbf
