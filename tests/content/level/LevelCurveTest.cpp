#include "content/level/LevelCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include "game/platforms/MultAction.h"

namespace {

using content::LevelCurve;
using content::RandomizerProfile;
using game::MultAction;

bool IsNegative(MultAction action) {
    return action == MultAction::Sub || action == MultAction::Div;
}

// What the randomizer refuses or divides by zero on: an empty profile, an action twice, a
// range whose truncated ends are out of order, a division that may draw 0 or less.
void ExpectDrawable(const std::vector<game::LevelRandomizerConstraint>& gates, std::int32_t n) {
    ASSERT_FALSE(gates.empty()) << n;
    std::set<MultAction> seen;
    for (const auto& gate : gates) {
        EXPECT_TRUE(seen.insert(gate.type).second) << n;
        const auto low = static_cast<std::int32_t>(std::trunc(gate.range.x));
        const auto high = static_cast<std::int32_t>(std::trunc(gate.range.y));
        EXPECT_LT(low, high) << n;
        EXPECT_GE(low, 1) << n;
        if (gate.type == MultAction::Div) {
            EXPECT_GE(low, 2) << n;
        }
    }
}

TEST(LevelCurve, RisesFromNothingToFullAtTheTwentiethLevelThenSlowly) {
    EXPECT_EQ(LevelCurve::Difficulty(1), 0.0f);
    EXPECT_EQ(LevelCurve::Difficulty(0), 0.0f);
    EXPECT_EQ(LevelCurve::Difficulty(std::numeric_limits<std::int32_t>::min()), 0.0f);
    EXPECT_FLOAT_EQ(LevelCurve::Difficulty(20), 1.0f);
    float before = 0.0f;
    for (std::int32_t n = 2; n <= 5000; ++n) {
        const float d = LevelCurve::Difficulty(n);
        ASSERT_GE(d, before) << n;
        if (n <= LevelCurve::kFullAt) {
            ASSERT_GT(d, before) << n;
        }
        ASSERT_LE(d, LevelCurve::kCeiling) << n;
        // No step is steeper than the ramp's.
        ASSERT_LE(d - before, 1.0f / 19.0f + 1e-6f) << n;
        before = d;
    }
    EXPECT_GT(LevelCurve::Difficulty(21), 1.0f);
    EXPECT_LE(LevelCurve::Difficulty(std::numeric_limits<std::int32_t>::max()),
              LevelCurve::kCeiling);
}

TEST(LevelCurve, EveryLevelsProfileCanBeDrawnAndRingsNeverShrink) {
    std::int32_t rings = 0;
    for (std::int32_t n : {1, 2, 3, 5, 8, 13, 19, 20, 21, 30, 50, 100, 199, 200, 1000, 100000,
                           std::numeric_limits<std::int32_t>::max()}) {
        const RandomizerProfile profile = LevelCurve::Profile(n);
        ExpectDrawable(profile.start, n);
        ExpectDrawable(profile.regular, n);
        const std::int32_t r = LevelCurve::Rings(n);
        EXPECT_GE(r, rings) << n;
        rings = r;
        // Ring numbers are positive and grow down the tower.
        const float top = profile.platformNumbers.Evaluate(0.0f);
        const float bottom = profile.platformNumbers.Evaluate(static_cast<float>(r - 1));
        EXPECT_GE(top, 1.0f) << n;
        EXPECT_GE(bottom, top) << n;
    }
}

// The first level teaches: no gate takes anything away, so only a ring can, and by little.
TEST(LevelCurve, TheFirstLevelHasNoGateThatTakesAway) {
    const RandomizerProfile first = LevelCurve::Profile(1);
    for (const auto& gate : first.start) EXPECT_FALSE(IsNegative(gate.type));
    for (const auto& gate : first.regular) EXPECT_FALSE(IsNegative(gate.type));
    // Subtraction comes in on the second level; halving only past the twentieth.
    const auto has = [](std::int32_t n, MultAction action) {
        for (const auto& gate : LevelCurve::Profile(n).regular)
            if (gate.type == action) return true;
        return false;
    };
    EXPECT_TRUE(has(2, MultAction::Sub));
    EXPECT_FALSE(has(LevelCurve::kFullAt, MultAction::Div));
    EXPECT_TRUE(has(100, MultAction::Div));
    // The single character's levels ease off.
    EXPECT_LT(LevelCurve::RingHazard(12, true), LevelCurve::RingHazard(12));
    EXPECT_EQ(LevelCurve::RingHazard(1), LevelCurve::RingHazard(1, true));
}

}  // namespace
