#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::nrbf {

// Object ids to dense indices. Writers count ids up from 1 (inline structs down from -1), so ids
// up to a bound tied to the input size live in plain vectors; the rare others, which a hostile
// stream may pick anywhere in 32 bits, go to a hash map. Memory stays proportional to the input.
class IdMap {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    explicit IdMap(std::size_t denseLimit = 0) : _denseLimit(denseLimit) {}

    // Empties the map for another stream, keeping the memory of the dense tables.
    void Reset(std::size_t denseLimit);

    std::uint32_t Find(std::int32_t id) const {
        const std::uint64_t slot = Magnitude(id);
        if (id == 0 || slot > _denseLimit) return FindFar(id);
        const auto& dense = id > 0 ? _positive : _negative;
        return slot < dense.size() ? dense[slot] : kNone;
    }

    // False (and no change) when the id is already there.
    bool Insert(std::int32_t id, std::uint32_t index) {
        const std::uint64_t slot = Magnitude(id);
        if (id == 0 || slot > _denseLimit) return InsertFar(id, index);
        auto& dense = id > 0 ? _positive : _negative;
        if (slot >= dense.size()) Grow(dense, slot);
        if (dense[slot] != kNone) return false;
        dense[slot] = index;
        return true;
    }

private:
    static std::uint64_t Magnitude(std::int32_t id) {
        return id < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(id))
                      : static_cast<std::uint64_t>(id);
    }
    std::uint32_t FindFar(std::int32_t id) const;
    bool InsertFar(std::int32_t id, std::uint32_t index);
    void Grow(std::vector<std::uint32_t>& dense, std::uint64_t slot) const;

    std::vector<std::uint32_t> _positive;
    std::vector<std::uint32_t> _negative;
    std::unordered_map<std::int32_t, std::uint32_t> _far;
    std::size_t _denseLimit;
};

}  // namespace engine::nrbf
