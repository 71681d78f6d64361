/*
 * Checks the smoothing step that moves a point toward a target like a critically damped spring.
 * Follow returns the new point and keeps its state in the velocity passed by reference, so a
 * caller feeds both back in at the next step. The tests compare it with reference numbers, check
 * that it does not pass its target from many starts, and pin what it does with extreme or
 * non-finite input.
 */
#include "framework/camera/CriticalDamping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::Vector3;
using tarnwick::Runtime::Cameras::TriDimensional::CriticalDamping;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST(CriticalDamping, FirstStepsFromZeroTowardTenMatchTheReference) {
    // Smooth time 0.1 s, 1/60 s steps; reference values worked out by hand in double precision.
    const float expected[] = {0.444592f, 1.440079f, 2.638582f, 3.845131f, 4.958947f,
                              5.935714f, 6.763674f, 7.448736f, 8.005406f, 8.451443f};
    Vector3 current(0.0f), velocity(0.0f);
    for (int i = 0; i < 10; ++i) {
        current = CriticalDamping::Follow(current, Vector3(10, 0, 0), velocity, 0.1f,
                                          CriticalDamping::kNoSpeedLimit, 1.0f / 60.0f);
        EXPECT_NEAR(current.x, expected[i], 2e-5f) << "step " << i + 1;
        EXPECT_EQ(current.y, 0.0f);
    }
    EXPECT_NEAR(velocity.x, 23.82395f, 1e-3f) << "the velocity carries over between steps";
}

struct PassCase {
    const char* name;
    Vector3 start;
    Vector3 target;
    Vector3 velocity;  // at the start
    float smoothTime;
    float step;
};

class NeverPasses : public testing::TestWithParam<PassCase> {};

TEST_P(NeverPasses, StaysOnItsSideOfTheTargetAndArrives) {
    const PassCase& c = GetParam();
    Vector3 current = c.start, velocity = c.velocity;
    // Progress is measured along the line from start to target, as a dot product. Going from 0 to
    // x = 2, the gap at x = 0.5 is 2 × 1.5 = 3, and at x = 2.5 it is 2 × −0.5 = −1, so a negative
    // gap means the target was passed.
    const Vector3 toward = c.target - c.start;
    float lastGap = glm::dot(toward, c.target - current);
    // Enough steps for each row to settle: the slowest one runs 600 × 0.02 = 12 s, which is 40 of
    // its smooth times of 0.3 s.
    for (int i = 0; i < 600; ++i) {
        current = CriticalDamping::Follow(current, c.target, velocity, c.smoothTime,
                                          CriticalDamping::kNoSpeedLimit, c.step);
        const float gap = glm::dot(toward, c.target - current);
        ASSERT_GE(gap, 0.0f) << c.name << ": passed the target at step " << i + 1;
        // A start velocity that points away may widen the gap at first, so those rows skip this
        // check. A sideways velocity has a dot product of 0 and is still checked.
        if (glm::dot(c.velocity, toward) >= 0.0f) {
            ASSERT_LE(gap, lastGap) << c.name << ": moved away at step " << i + 1;
        }
        lastGap = gap;
    }
    // Uses the full distance, so a sideways error that the gap cannot show is caught as well.
    EXPECT_NEAR(glm::length(current - c.target), 0.0f, 1e-3f) << c.name;
}

// The fast row would cover 500 / 60 ≈ 8.3 units in its first step at its start velocity, with the
// target only 2 away, so it depends on the step being stopped at the target.
INSTANTIATE_TEST_SUITE_P(
    Cases, NeverPasses,
    testing::Values(
        PassCase{"frame step", Vector3(0), Vector3(10, 0, 0), Vector3(0), 0.1f, 1.0f / 60.0f},
        PassCase{"downward", Vector3(0, 5, 0), Vector3(0, -40, 0), Vector3(0), 0.1f, 1.0f / 60.0f},
        PassCase{"diagonal", Vector3(1, 2, 3), Vector3(-4, 8, 0.5f), Vector3(0), 0.3f, 0.02f},
        PassCase{"step longer than the smooth time", Vector3(0), Vector3(3, 0, 0), Vector3(0),
                 0.05f, 0.25f},
        PassCase{"huge step", Vector3(0), Vector3(0, 0, -7), Vector3(0), 0.1f, 10.0f},
        PassCase{"tiny smooth time", Vector3(0), Vector3(1, 1, 1), Vector3(0), 1e-6f, 0.02f},
        PassCase{"fast toward it", Vector3(0), Vector3(2, 0, 0), Vector3(500, 0, 0), 0.1f,
                 1.0f / 60.0f},
        PassCase{"moving away at first", Vector3(0), Vector3(2, 0, 0), Vector3(-30, 0, 0), 0.1f,
                 1.0f / 60.0f},
        PassCase{"sideways velocity", Vector3(0), Vector3(0, -10, 0), Vector3(40, 0, 0), 0.2f,
                 1.0f / 30.0f}));

// A velocity worked out as distance over time would be 0 / 0 with this step, so a zero step needs
// its own answer.
TEST(CriticalDamping, AZeroStepLeavesThePositionAndVelocity) {
    Vector3 velocity(3, 0, 0);
    const Vector3 out =
        CriticalDamping::Follow(Vector3(1, 2, 3), Vector3(9, 9, 9), velocity, 0.1f, kInf, 0.0f);
    EXPECT_EQ(out, Vector3(1, 2, 3));
    EXPECT_EQ(velocity, Vector3(3, 0, 0));
}

TEST(CriticalDamping, AtTheTargetItStaysAtRest) {
    Vector3 velocity(0);
    const Vector3 out =
        CriticalDamping::Follow(Vector3(4, 4, 4), Vector3(4, 4, 4), velocity, 0.1f, kInf, 0.02f);
    EXPECT_EQ(out, Vector3(4, 4, 4));
    EXPECT_EQ(velocity, Vector3(0));
}

TEST(CriticalDamping, SmoothTimesBelowTheMinimumOrNotANumberActAsTheMinimum) {
    for (float smoothTime : {0.0f, -1.0f, kNaN}) {
        Vector3 vMin(0), vGiven(0);
        // A long step would reach the target with any tiny smooth time and hide a difference
        // between them, hence the step of 1e-5 s.
        const Vector3 atMin = CriticalDamping::Follow(Vector3(0), Vector3(5, 0, 0), vMin,
                                                      CriticalDamping::kMinSmoothTime, kInf, 1e-5f);
        const Vector3 given =
            CriticalDamping::Follow(Vector3(0), Vector3(5, 0, 0), vGiven, smoothTime, kInf, 1e-5f);
        EXPECT_EQ(given, atMin) << smoothTime;
        EXPECT_EQ(vGiven, vMin) << smoothTime;
        // Rules out that the two results agree only because neither moved.
        EXPECT_GT(given.x, 0.0f);
    }
}

// With an infinite smooth time the spring has no pull, so a point at rest must stay exactly where
// it is.
TEST(CriticalDamping, AnInfiniteSmoothTimeNeverClosesTheDistanceFromRest) {
    Vector3 velocity(0);
    Vector3 current(0);
    for (int i = 0; i < 10; ++i)
        current = CriticalDamping::Follow(current, Vector3(5, 0, 0), velocity, kInf, kInf, 0.02f);
    EXPECT_EQ(current, Vector3(0));
}

TEST(CriticalDamping, ASpeedLimitCapsTheDistanceCoveredPerStep) {
    // Limit 1 unit/s with smooth time 0.5: the change considered is at most 0.5 units long.
    Vector3 vLimited(0), vFree(0), vNearby(0);
    const Vector3 limited =
        CriticalDamping::Follow(Vector3(0), Vector3(100, 0, 0), vLimited, 0.5f, 1.0f, 0.02f);
    const Vector3 free =
        CriticalDamping::Follow(Vector3(0), Vector3(100, 0, 0), vFree, 0.5f, kInf, 0.02f);
    const Vector3 nearby =
        CriticalDamping::Follow(Vector3(0), Vector3(0.5f, 0, 0), vNearby, 0.5f, kInf, 0.02f);
    EXPECT_FLOAT_EQ(limited.x, nearby.x) << "the far target is treated as if 0.5 away";
    // The step grows in proportion to the distance considered, so the free point goes about 100 /
    // 0.5 = 200 times as far. Half of that is asked for here.
    EXPECT_GT(free.x, limited.x * 100.0f);
}

TEST(CriticalDamping, NegativeSpeedLimitAllowsNoDistanceAndNotANumberAllowsAny) {
    Vector3 vNegative(0), vNaN(0), vFree(0);
    // Taken as it is, the limit would allow −5 × 0.1 = −0.5 units, and a negative length could
    // turn the movement around. It has to count as zero.
    EXPECT_EQ(CriticalDamping::Follow(Vector3(0), Vector3(9, 0, 0), vNegative, 0.1f, -5.0f, 0.02f),
              Vector3(0));
    // Follow changes the velocity it is given, so the two calls need one each to start from the
    // same state.
    EXPECT_EQ(CriticalDamping::Follow(Vector3(0), Vector3(9, 0, 0), vNaN, 0.1f, kNaN, 0.02f),
              CriticalDamping::Follow(Vector3(0), Vector3(9, 0, 0), vFree, 0.1f, kInf, 0.02f));
}

struct BadInputCase {
    const char* name;
    Vector3 current;
    Vector3 target;
    Vector3 velocity;
    float step;
};

class NonFiniteInput : public testing::TestWithParam<BadInputCase> {};

// Resting the velocity keeps a bad value from being carried into the next call, which can then
// start afresh from good input.
TEST_P(NonFiniteInput, KeepsTheCurrentPointAndRestsTheVelocity) {
    const BadInputCase& c = GetParam();
    Vector3 velocity = c.velocity;
    const Vector3 out = CriticalDamping::Follow(c.current, c.target, velocity, 0.1f, kInf, c.step);
    // A NaN point cannot be compared with itself, so for that row only the velocity is checked.
    if (Finite(c.current)) {
        EXPECT_EQ(out, c.current) << c.name;
    }
    EXPECT_EQ(velocity, Vector3(0)) << c.name;
}

// Each row has one bad input and a start velocity other than zero, so the zero expected afterwards
// must come from Follow.
INSTANTIATE_TEST_SUITE_P(
    Cases, NonFiniteInput,
    testing::Values(
        BadInputCase{"NaN target", Vector3(1), Vector3(kNaN, 0, 0), Vector3(2), 0.02f},
        BadInputCase{"infinite target", Vector3(1), Vector3(0, kInf, 0), Vector3(2), 0.02f},
        BadInputCase{"NaN velocity", Vector3(1), Vector3(5), Vector3(0, 0, kNaN), 0.02f},
        BadInputCase{"infinite step", Vector3(1), Vector3(5), Vector3(2), kInf},
        BadInputCase{"NaN step", Vector3(1), Vector3(5), Vector3(2), kNaN},
        BadInputCase{"NaN current", Vector3(kNaN), Vector3(5), Vector3(2), 0.02f}));

}  // namespace
