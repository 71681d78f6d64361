#include "engine/serialization/internal/IdMap.h"

#include <algorithm>

namespace engine::nrbf {

void IdMap::Reset(std::size_t denseLimit) {
    std::fill(_positive.begin(), _positive.end(), kNone);
    std::fill(_negative.begin(), _negative.end(), kNone);
    _far.clear();
    _denseLimit = denseLimit;
    // A smaller stream may not use what a larger one left; Find must not see past its limit.
    if (_positive.size() > denseLimit + 1) _positive.resize(denseLimit + 1);
    if (_negative.size() > denseLimit + 1) _negative.resize(denseLimit + 1);
}

std::uint32_t IdMap::FindFar(std::int32_t id) const {
    const auto found = _far.find(id);
    return found == _far.end() ? kNone : found->second;
}

bool IdMap::InsertFar(std::int32_t id, std::uint32_t index) {
    return _far.emplace(id, index).second;
}

void IdMap::Grow(std::vector<std::uint32_t>& dense, std::uint64_t slot) const {
    // A slot comes from a 32-bit id, so it fits a size_t on 32-bit targets (the web build) too.
    const std::size_t grown =
        std::max<std::size_t>({static_cast<std::size_t>(slot) + 1, dense.size() * 2, 64});
    dense.resize(std::min<std::size_t>(grown, _denseLimit + 1), kNone);
}

}  // namespace engine::nrbf
