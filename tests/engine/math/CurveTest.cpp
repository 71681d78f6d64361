/*
 * Checks the values a keyframed curve gives at its keys, between them and outside their range, and
 * how it keeps its key list. Evaluation is tested against sums worked out by hand for one uneven
 * curve and against the straight and eased presets. The rest covers edge cases: no key, one key,
 * equal times, an infinite tangent and a time that is not a number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Curve.h"

namespace {

using engine::Curve;
using engine::Keyframe;

// Rises from 0 at t=0 to 2 at t=1 leaving with slope 4, then falls to 1 at t=3 arriving flat.
Curve Bump() {
    // Each key is time, value, arriving slope, leaving slope.
    return Curve({{0.0f, 0.0f, 0.0f, 4.0f}, {1.0f, 2.0f, 0.0f, 0.0f}, {3.0f, 1.0f, 0.0f, 0.0f}});
}

struct CurveCase {
    const char* what;
    float time;
    float expected;
};

class CurveEvaluate : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluate, GivesTheExpectedValue) {
    EXPECT_NEAR(Bump().Evaluate(GetParam().time), GetParam().expected, 1e-5f) << GetParam().what;
}

// Between keys: s = 0.5 on [0, 1] gives 0.5·h00·0 + h10·1·4 + h01·2 = 0.125·4 + 0.5·2 = 1.5;
// s = 0.25 on [1, 3] with flat tangents gives 2 + (1 − 2)·(3s² − 2s³) = 2 − 0.15625.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurveEvaluate,
    ::testing::Values(CurveCase{"first key", 0.0f, 0.0f}, CurveCase{"middle key", 1.0f, 2.0f},
                      CurveCase{"last key", 3.0f, 1.0f},
                      CurveCase{"between, using the out tangent", 0.5f, 1.5f},
                      CurveCase{"between, flat tangents", 1.5f, 2.0f - 0.15625f},
                      CurveCase{"before the first key", -10.0f, 0.0f},
                      CurveCase{"after the last key", 100.0f, 1.0f}));

TEST(Curve, LinearIsAStraightLineAndClampsOutside) {
    const Curve line = Curve::Linear(0, 0, 1, 1);
    for (float t : {0.0f, 0.1f, 0.37f, 0.5f, 0.9f, 1.0f}) EXPECT_NEAR(line.Evaluate(t), t, 1e-6f);
    EXPECT_EQ(line.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(line.Evaluate(2.0f), 1.0f);
}

TEST(Curve, EaseInOutIsSymmetricAndSlowAtTheEnds) {
    const Curve ease = Curve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    // With flat ends, 3s² − 2s³ gives 0.028 at 0.1 and 0.972 at 0.9, which add up to 1.
    EXPECT_NEAR(ease.Evaluate(0.1f) + ease.Evaluate(0.9f), 1.0f, 1e-6f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
}

TEST(Curve, EmptyAndSingleKeyCurvesAreFlat) {
    EXPECT_EQ(Curve().Evaluate(0.5f), 0.0f);
    // The tangents are 1 on purpose: with a single key they must not tilt the curve.
    const Curve one({{2.0f, 7.0f, 1.0f, 1.0f}});
    EXPECT_EQ(one.Evaluate(-5.0f), 7.0f);
    EXPECT_EQ(one.Evaluate(2.0f), 7.0f);
    EXPECT_EQ(one.Evaluate(9.0f), 7.0f);
}

TEST(Curve, KeysAreKeptInTimeOrder) {
    Curve curve({{1.0f, 10.0f}, {0.0f, 0.0f}});
    EXPECT_EQ(curve.Key(0).time, 0.0f);
    // AddKey returns the new key's index; 0.5 falls between 0 and 1, so it is 1.
    EXPECT_EQ(curve.AddKey({0.5f, 5.0f}), 1);
    EXPECT_EQ(curve.AddKey({0.5f, 6.0f}), -1) << "a second key at the same time is refused";
    EXPECT_EQ(curve.Length(), 3);
    curve.RemoveKey(1);
    EXPECT_EQ(curve.Length(), 2);
    // Two keys remain, at indices 0 and 1, so 2 is the first invalid one.
    EXPECT_THROW(curve.RemoveKey(2), std::out_of_range);
}

TEST(Curve, InfiniteTangentHoldsTheEarlierValue) {
    const float inf = std::numeric_limits<float>::infinity();
    const Curve step({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, 0.0f, 0.0f}});
    // Put into the usual blend, an infinite slope would give infinity or NaN, so the segment has
    // to hold 1 until the next key's time.
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(Curve, NotANumberTimeGivesTheFirstKeyInsteadOfReadingPastTheEnd) {
    // NaN compares false with every number, so neither range check nor key search can place it by
    // ordering.
    EXPECT_EQ(Bump().Evaluate(std::nanf("")), 0.0f);
}

}  // namespace
