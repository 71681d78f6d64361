/*
 * Exercises the best count that is kept per level in one slot of a GenericSave. Offers go to a
 * single save one after another, so each expected best depends on the offers before it. The other
 * test fills the slot with values of the wrong shape, which must read as 0 until an accepted offer
 * replaces them.
 */
#include "content/saving/BestCounts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace {

using content::BestCounts;
using tarnwick::Runtime::GameData::Saving::GenericSave;

struct Offer {
    std::int32_t level;
    std::int32_t count;
    bool better;
    // The level's best afterwards.
    std::int32_t best;
};

TEST(BestCounts, KeepsTheBestOfEachLevelAndOnlyRealCounts) {
    engine::Runtime runtime;
    auto& save = runtime.Assets().Create<GenericSave>("record");
    EXPECT_EQ(BestCounts::Best(save, 1), 0);
    // The order matters. Level 1 holds 300, refuses 200 and an equal 300, then takes 301; level 3
    // is offered just 0 and stays without a best.
    const Offer offers[] = {
        {1, 300, true, 300}, {1, 200, false, 300}, {1, 300, false, 300}, {1, 301, true, 301},
        {2, 50, true, 50},   {2, 0, false, 50},    {2, -4, false, 50},   {3, 0, false, 0},
        {200, 9, true, 9},   {1, 488, true, 488},
    };
    for (const Offer& o : offers) {
        SCOPED_TRACE("level " + std::to_string(o.level) + " count " + std::to_string(o.count));
        EXPECT_EQ(BestCounts::Offer(save, o.level, o.count), o.better);
        EXPECT_EQ(BestCounts::Best(save, o.level), o.best);
    }
    EXPECT_EQ(BestCounts::Best(save, 2), 50);
    EXPECT_EQ(BestCounts::Best(save, 200), 9);
}

// A slot that was not written as pairs (another build, a hand-edited file) is no best at all.
TEST(BestCounts, ASlotThatHoldsSomethingElseReadsAsNoBestsAndIsReplaced) {
    engine::Runtime runtime;
    auto& save = runtime.Assets().Create<GenericSave>("record");
    // A lone number with no partner, then a pair whose second half is text.
    const std::vector<engine::BoxedArray> odd = {
        {engine::Boxed::From(std::int32_t{1})},
        {engine::Boxed::From(std::int32_t{1}), engine::Boxed::From(std::string("many"))},
    };
    for (const engine::BoxedArray& stored : odd) {
        save.SetObject(BestCounts::kSlot, stored);
        EXPECT_EQ(BestCounts::Best(save, 1), 0);
    }
    save.SetObject(BestCounts::kSlot, std::string("not a list"));
    EXPECT_EQ(BestCounts::Best(save, 1), 0);
    EXPECT_TRUE(BestCounts::Offer(save, 1, 10));
    EXPECT_EQ(BestCounts::Best(save, 1), 10);
}

}  // namespace
