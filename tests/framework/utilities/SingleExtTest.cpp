/*
 * Tests the float helpers: a table drives the mapping of a value from one range onto another, and
 * a second test covers the smaller functions. Special attention goes to NaN, ties, range ends and
 * the functions that write their result back into the argument.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/utilities/SingleExt.h"

using namespace tarnwick::Extensions;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct RatioCase {
    float value, ratioMin, ratioMax, oldMin, oldMax, expected;
};

class ToRatioTest : public testing::TestWithParam<RatioCase> {};

TEST_P(ToRatioTest, MapsAndClamps) {
    const RatioCase& c = GetParam();
    const float r = SingleExt::ToRatio(c.value, c.ratioMin, c.ratioMax, c.oldMin, c.oldMax);
    // NaN never compares equal to itself, so an expected NaN needs its own check.
    if (std::isnan(c.expected))
        EXPECT_TRUE(std::isnan(r)) << r;
    else
        EXPECT_FLOAT_EQ(r, c.expected);
}

// The value's place in the old range is carried to the ratio range: 15 in 10 to 20 is halfway, so
// 2 to 4 gives 3. Reversing either range at its midpoint yields 0, not 0.5. An old range of zero
// width gives NaN, as does a NaN value, but a NaN lower bound gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToRatioTest,
    testing::Values(RatioCase{50, 0, 1, 0, 200, 0.25f}, RatioCase{250, 0, 1, 0, 200, 1.0f},
                    RatioCase{-5, 0, 1, 0, 200, 0.0f}, RatioCase{5, 0, 1, 10, 0, 0.0f},
                    RatioCase{5, 1, 0, 0, 10, 0.0f}, RatioCase{3, 0, 1, 3, 3, kNaN},
                    RatioCase{10, 2, 4, 10, 20, 2.0f}, RatioCase{15, 2, 4, 10, 20, 3.0f},
                    RatioCase{5, 0, 1, kNaN, 10, 0.0f}, RatioCase{kNaN, 0, 1, 0, 10, kNaN}));

TEST(SingleExtTest, SmallHelpers) {
    EXPECT_FLOAT_EQ(SingleExt::To01Ratio(50, 0, 200), 0.25f);
    EXPECT_FLOAT_EQ(SingleExt::Root(8, 3), 2.0f);
    // A zeroth root returns the value unchanged.
    EXPECT_FLOAT_EQ(SingleExt::Root(8, 0), 8.0f);
    // Both points are equally far away, and the tie goes to the second one; CloserToA agrees by
    // answering false.
    EXPECT_EQ(SingleExt::ClosestPoint(0, -1, 1), 1.0f);
    EXPECT_EQ(SingleExt::ClosestPoint(0, -0.5f, 1), -0.5f);
    EXPECT_FALSE(SingleExt::CloserToA(0, -1, 1));
    EXPECT_TRUE(SingleExt::InRange(0, 0, 1));
    EXPECT_FALSE(SingleExt::InRange(1, 0, 1));
    EXPECT_TRUE(std::isnan(SingleExt::ClampNoRef(kNaN, 0, 1)));
    float x = 7;
    EXPECT_EQ(SingleExt::Clamp01(x), 1.0f);
    EXPECT_EQ(x, 1.0f);
    float from = 2;
    // The factor 2 is clamped to 1, and the result also replaces the starting value.
    EXPECT_EQ(SingleExt::Lerp(from, 4, 2.0f), 4.0f);
    EXPECT_EQ(from, 4.0f);
    EXPECT_EQ(SingleExt::LerpNoRef(2, 4, 0.5f), 3.0f);
    EXPECT_TRUE(SingleExt::NegativeOrZero(0) && SingleExt::PositiveOrZero(0) &&
                SingleExt::Zero(-0.0f) && !SingleExt::Positive(0) && !SingleExt::Negative(0));
}

}  // namespace
