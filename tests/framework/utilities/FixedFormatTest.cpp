/*
 * Checks FormatFixed, which writes a float with a fixed number of decimals, through a table of
 * values and expected texts.
 */
#include <gtest/gtest.h>

#include <limits>

#include "framework/utilities/FixedFormat.h"

using namespace tarnwick::Extensions;

namespace {

struct FixedCase {
    float value;
    int digits;
    const char* text;
};

class FixedFormatTest : public testing::TestWithParam<FixedCase> {};

TEST_P(FixedFormatTest, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(FormatFixed(GetParam().value, GetParam().digits), GetParam().text);
}

// Exact halves such as 2.5 and 0.125 move away from zero, not to the even digit. A negative digit
// count acts as 0, so 1.5 gives "2", and a negative value that rounds to zero keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedFormatTest,
    testing::Values(FixedCase{2.5f, 0, "3"}, FixedCase{-2.5f, 0, "-3"},
                    FixedCase{0.125f, 2, "0.13"}, FixedCase{1.256f, 2, "1.26"},
                    FixedCase{3, 2, "3.00"}, FixedCase{99.5f, 0, "100"},
                    FixedCase{-0.001f, 2, "-0.00"},
                    // 9.995 is stored a little below, so it rounds down.
                    FixedCase{9.995f, 2, "9.99"}, FixedCase{1.5f, -3, "2"},
                    FixedCase{std::numeric_limits<float>::quiet_NaN(), 2, "NaN"},
                    FixedCase{-std::numeric_limits<float>::infinity(), 1, "-Infinity"}));

}  // namespace
