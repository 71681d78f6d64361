/*
 * Checks the opacity share that ShareFor returns for a facing value, from a table of cases.
 */
#include "content/level/FarSideDimming.h"

#include <gtest/gtest.h>

namespace content {
namespace {

TEST(FarSideDimming, GatesOnTheNearHalfKeepTheirOpacityAndFarOnesFadeToAThird) {
    const std::pair<float, float> cases[] = {{1.0f, 1.0f},
                                             {0.0f, 1.0f},
                                             {-0.25f, 0.65f},
                                             {-0.5f, FarSideDimming::kFarthest},
                                             {-1.0f, FarSideDimming::kFarthest}};
    // The rows pin both ends of the fade, 0 and -0.5, one point between, and the flat parts
    // beyond.
    for (const auto& [facing, share] : cases)
        EXPECT_NEAR(FarSideDimming::ShareFor(facing), share, 1e-6f) << facing;
}

}  // namespace
}  // namespace content
