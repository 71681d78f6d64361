/*
 * Pins down the integer index helpers through a table of wrapped quotients and one test of
 * clamping. The table feeds MapAsIndex, while the clamp test covers empty ranges, container
 * bounds, in-place results and half-open range checks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "framework/utilities/IntegerExt.h"

using namespace tarnwick::Extensions;

namespace {

struct IndexCase {
    std::int32_t i, step, length, expected;
};

class MapAsIndexTest : public testing::TestWithParam<IndexCase> {};

TEST_P(MapAsIndexTest, FloorsTheWrappedQuotient) {
    const IndexCase& c = GetParam();
    EXPECT_EQ(IntegerExt::MapAsIndex(c.i, c.step, c.length), c.expected);
}

// The index is first wrapped by step times length, then divided by step: for 7, 2, 3 the remainder
// of 7 by 6 is 1, and 1 / 2 gives 0. Negative input stays negative, so -4 wraps to -1 and is not a
// usable index. A zero step or length gives 0 instead of dividing by zero.
INSTANTIATE_TEST_SUITE_P(Cases, MapAsIndexTest,
                         testing::Values(IndexCase{5, 1, 3, 2}, IndexCase{6, 1, 3, 0},
                                         IndexCase{5, 2, 3, 2}, IndexCase{7, 2, 3, 0},
                                         IndexCase{-1, 1, 3, -1}, IndexCase{-4, 1, 3, -1},
                                         IndexCase{5, 0, 3, 0}, IndexCase{0, 0, 3, 0},
                                         IndexCase{5, 1, 0, 0}));

TEST(IntegerExtTest, Clamps) {
    EXPECT_EQ(IntegerExt::ClampAsIndexNoRef(7, 0), 0);
    EXPECT_EQ(IntegerExt::ClampAsIndexNoRef(-3, 5), 0);
    EXPECT_EQ(IntegerExt::ClampAsIndexNoRef(9, 5), 4);
    // A zero or negative length leaves no valid index, and the result is still 0, so callers must
    // check for emptiness themselves.
    EXPECT_EQ(IntegerExt::ClampAsIndexNoRef(9, std::numeric_limits<std::int32_t>::min()), 0);
    EXPECT_EQ(IntegerExt::ClampAsIndexNoRef(9, std::vector<int>{1, 2, 3}), 2);
    std::int32_t i = -4;
    EXPECT_EQ(IntegerExt::Clamp0(i), 0);
    EXPECT_EQ(i, 0);
    i = 12;
    EXPECT_EQ(IntegerExt::Clamp0(i, 10), 10);
    EXPECT_EQ(IntegerExt::ClampNoRef(5, 6, 9), 6);
    EXPECT_TRUE(IntegerExt::InRange(6, 6, 9));
    EXPECT_FALSE(IntegerExt::InRange(9, 6, 9));
}

}  // namespace
