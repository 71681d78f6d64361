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

    explicit IdMap(std::size_t denseLimit) : _denseLimit(denseLimit) {}

    std::uint32_t Find(std::int32_t id) const;
    // False (and no change) when the id is already there.
    bool Insert(std::int32_t id, std::uint32_t index);

private:
    static std::uint64_t Magnitude(std::int32_t id) {
        return id < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(id))
                      : static_cast<std::uint64_t>(id);
    }

    std::vector<std::uint32_t> _positive;
    std::vector<std::uint32_t> _negative;
    std::unordered_map<std::int32_t, std::uint32_t> _far;
    std::size_t _denseLimit;
};

}  // namespace engine::nrbf
