#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "game/level/GenerationData.h"

namespace {

game::GenerationData ForLevel(std::int32_t levelNumber) {
    return game::GenerationData({}, std::make_shared<engine::Random>(1), levelNumber, 1, {}, {}, {},
                                {});
}

struct ItemCase {
    std::int32_t changeRate;
    std::int32_t itemsCount;
    std::int32_t firstLevel;
    std::vector<std::int32_t> ids;  // for firstLevel, firstLevel + 1, ...
};

class ProgressionItem : public testing::TestWithParam<ItemCase> {};

TEST_P(ProgressionItem, CyclesEveryChangeRateLevels) {
    const ItemCase& c = GetParam();
    std::vector<std::int32_t> ids;
    for (std::size_t i = 0; i < c.ids.size(); ++i)
        ids.push_back(ForLevel(c.firstLevel + static_cast<std::int32_t>(i))
                          .CalculateProgressionItemId(c.changeRate, c.itemsCount));
    EXPECT_EQ(ids, c.ids);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgressionItem,
    testing::Values(
        ItemCase{3, 4, 1, {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0, 0}},
        ItemCase{1, 5, 1, {0, 1, 2, 3, 4, 0}}, ItemCase{2, 3, 1, {0, 0, 1, 1, 2, 2, 0, 0}},
        ItemCase{1, 3, 1, {0, 1, 2, 0}},
        // Below level 1 the remainder keeps the dividend's sign.
        ItemCase{1, 3, -1, {-2, -1, 0}},
        // 2^24 + 1 is the first integer a 32-bit float cannot hold: level 2^24 + 2 reads as
        // index 2^24, an even number.
        ItemCase{1, 2, 16777216, {1, 0, 0}},
        // Outside the meaningful inputs: a zero rate or count gives 0 instead of a wild index.
        ItemCase{0, 3, 1, {0, 0}}, ItemCase{1, 0, 1, {0, 0}}));

TEST(ProgressionItem, TheLowestLevelNumberDoesNotOverflow) {
    EXPECT_EQ(ForLevel(std::numeric_limits<std::int32_t>::min()).CalculateProgressionItemId(1, 7),
              -2);
}

}  // namespace
