/*
 * Checks that a layer number picks a mask bit modulo 32, so 33 reads bit 1, 32 reads bit 0 and -1
 * reads bit 31, the sign bit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "framework/utilities/LayerMaskExt.h"

using namespace tarnwick::Extensions;

namespace {

TEST(LayerMaskExtTest, LayersCountModuloThirtyTwo) {
    EXPECT_TRUE(LayerMaskExt::ContainsLayer(0b10, 33));
    EXPECT_FALSE(LayerMaskExt::ContainsLayer(0b10, 32));
    EXPECT_TRUE(LayerMaskExt::ContainsLayer(std::numeric_limits<std::int32_t>::min(), -1));
}

}  // namespace
