#pragma once
#include <cstdint>

#include "framework/saving/GenericSave.h"

namespace content {

// The best count that reached the truck on each level number, kept in one object slot of a
// generic save as pairs of integers (level, best). A slot that holds something else, or pairs
// that do not add up, reads as no bests at all rather than as a wrong one.
class BestCounts {
public:
    // The slot of the save that holds the pairs.
    static constexpr int kSlot = 0;

    // 0 when the level has none.
    static std::int32_t Best(const tarnwick::Runtime::GameData::Saving::GenericSave& save,
                             std::int32_t level);
    // Keeps `count` when it beats the level's best; true then. Counts of 0 or less are no
    // result and change nothing.
    static bool Offer(tarnwick::Runtime::GameData::Saving::GenericSave& save, std::int32_t level,
                      std::int32_t count);
};

}  // namespace content
