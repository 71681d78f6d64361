/*
 * Feeds scripted draws to the random helpers: NextBool is true only above 1073741823, half the
 * largest 32-bit integer rounded down.
 */
#include <gtest/gtest.h>

#include "framework/utilities/RandomExt.h"
#include "tests/framework/utilities/ScriptedGenerator.h"

using namespace tarnwick::Extensions;
using utilities_test::ScriptedGenerator;

namespace {

TEST(RandomExtTest, NextBoolSplitsAtTheMiddle) {
    ScriptedGenerator above({1073741824}), at({1073741823});
    EXPECT_TRUE(RandomExt::NextBool(above));
    EXPECT_FALSE(RandomExt::NextBool(at));
    // An empty script still answers 0.5 from NextDouble, giving 2 + 0.5 * (4 - 2) = 3.
    ScriptedGenerator half;
    EXPECT_EQ(RandomExt::NextFloat(half, 2.0f, 4.0f), 3.0f);
}

}  // namespace
