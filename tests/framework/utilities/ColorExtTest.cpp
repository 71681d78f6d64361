/*
 * Checks replacing and multiplying single colour channels, where an empty argument skips a
 * channel.
 */
#include <gtest/gtest.h>

#include "framework/utilities/ColorExt.h"

using namespace tarnwick::Extensions;

namespace {

TEST(ColorExtTest, WithAndMult) {
    const engine::Color c(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(ColorExt::With(c, {}, 1.0f, {}, 0.0f), engine::Color(0.5f, 1, 0.5f, 0));
    EXPECT_EQ(ColorExt::Mult(c, 2.0f), engine::Color(1, 1, 1, 1));
    // Red and green stay at 0.5, but the alpha comes back as 1.
    EXPECT_EQ(ColorExt::Mult(c, {}, {}, 0.0f), engine::Color(0.5f, 0.5f, 0, 1));
}

}  // namespace
