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

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedFormatTest,
    testing::Values(
        FixedCase{2.5f, 0, "3"}, FixedCase{-2.5f, 0, "-3"}, FixedCase{0.5f, 0, "1"},
        FixedCase{0.49f, 0, "0"}, FixedCase{2.7f, 0, "3"}, FixedCase{-12.5f, 0, "-13"},
        FixedCase{2.46f, 1, "2.5"}, FixedCase{2.0f, 1, "2.0"}, FixedCase{0.125f, 2, "0.13"},
        FixedCase{1.256f, 2, "1.26"}, FixedCase{3, 2, "3.00"}, FixedCase{0.1f, 3, "0.100"},
        // Carries that add a digit in front.
        FixedCase{99.5f, 0, "100"}, FixedCase{-99.5f, 0, "-100"}, FixedCase{9.96f, 1, "10.0"},
        // A negative value that rounds to zero keeps its sign.
        FixedCase{-0.001f, 2, "-0.00"}, FixedCase{-0.04f, 1, "-0.0"},
        // 9.995 is stored a little below, so it rounds down.
        FixedCase{9.995f, 2, "9.99"},
        // Digits outside 0..99 are clamped.
        FixedCase{1.5f, -3, "2"}, FixedCase{7.25f, -3, "7"},
        FixedCase{0.5f, 120,
                  "0.5000000000000000000000000000000000000000000000000000000000000000000000000"
                  "00000000000000000000000000"},
        FixedCase{1e9f, 0, "1000000000"},
        FixedCase{std::numeric_limits<float>::max(), 0, "340282346638528859811704183484516925440"},
        FixedCase{std::numeric_limits<float>::quiet_NaN(), 2, "NaN"},
        FixedCase{std::numeric_limits<float>::infinity(), 0, "Infinity"},
        FixedCase{-std::numeric_limits<float>::infinity(), 1, "-Infinity"}));

}  // namespace
