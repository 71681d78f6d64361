/*
 * Checks the easing functions at their ends, outside their range and at a few points between.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

TEST(Ease, EveryShapeStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number up to OutElastic, so a shape placed after it would not be covered.
    for (int e = 0; e <= static_cast<int>(engine::Ease::OutElastic); ++e) {
        const auto ease = static_cast<engine::Ease>(e);
        EXPECT_EQ(engine::EaseFraction(ease, 0.0f), 0.0f) << e;
        EXPECT_EQ(engine::EaseFraction(ease, 1.0f), 1.0f) << e;
        // Time outside 0 to 1 is clamped to the nearer end.
        EXPECT_EQ(engine::EaseFraction(ease, -3.0f), 0.0f) << e;
        EXPECT_EQ(engine::EaseFraction(ease, 7.0f), 1.0f) << e;
    }
}

TEST(Ease, ShapesDifferInTheMiddle) {
    EXPECT_FLOAT_EQ(engine::EaseFraction(engine::Ease::Linear, 0.5f), 0.5f);
    // InQuad squares the time, 0.5 * 0.5 = 0.25; OutQuad mirrors it, 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(engine::EaseFraction(engine::Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(engine::EaseFraction(engine::Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_LT(engine::EaseFraction(engine::Ease::InBack, 0.2f), 0.0f) << "back pulls first";
    EXPECT_GT(engine::EaseFraction(engine::Ease::OutBack, 0.8f), 1.0f) << "and overshoots";
}

}  // namespace
