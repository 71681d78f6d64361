/*
 * Reads and updates a flat run of integers, level then best, kept in one object slot of a save.
 * Lookups and offers both work on a checked copy, so a malformed slot counts as empty and the next
 * accepted offer overwrites it. The save is written only when an offer is accepted.
 */
#include "content/saving/BestCounts.h"

#include <optional>

namespace content {

namespace {

using tarnwick::Runtime::GameData::Saving::GenericSave;

engine::BoxedArray Pairs(const GenericSave& save) {
    if (save.ObjectSlotCount() <= BestCounts::kSlot) return {};
    std::optional<engine::BoxedArray> stored;
    try {
        stored = save.GetObject<engine::BoxedArray>(BestCounts::kSlot);
    } catch (const engine::InvalidCastError&) {
        return {};
    }
    if (!stored || stored->size() % 2 != 0) return {};
    for (const engine::Boxed& item : *stored)
        if (!item.Is<std::int32_t>()) return {};
    return *stored;
}

}  // namespace

std::int32_t BestCounts::Best(const GenericSave& save, std::int32_t level) {
    const engine::BoxedArray pairs = Pairs(save);
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
        if (pairs[i].As<std::int32_t>() == level) return pairs[i + 1].As<std::int32_t>();
    return 0;
}

bool BestCounts::Offer(GenericSave& save, std::int32_t level, std::int32_t count) {
    if (count <= 0) return false;
    engine::BoxedArray pairs = Pairs(save);
    bool found = false;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        if (pairs[i].As<std::int32_t>() != level) continue;
        // An equal count is refused too: with {3, 12} stored, offering 12 for level 3 writes
        // nothing, 15 gives {3, 15}, and 4 for level 5 gives {3, 12, 5, 4}.
        if (pairs[i + 1].As<std::int32_t>() >= count) return false;
        pairs[i + 1] = engine::Boxed::From(count);
        found = true;
        break;
    }
    if (!found) {
        pairs.push_back(engine::Boxed::From(level));
        pairs.push_back(engine::Boxed::From(count));
    }
    save.SetObject(kSlot, pairs);
    return true;
}

}  // namespace content
