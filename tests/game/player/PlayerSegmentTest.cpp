/*
 * Drives a single crowd segment by hand, without a crowd around it, and checks its floating,
 * gliding, growing, colour pulses and death. Each UpdateSegment call takes a time step and a jump
 * value and advances all the motions at once, so the tests choose round steps and compare with
 * values worked out on paper. Settings live in one shared object that the segment reads while it
 * runs. A segment has to be built and given its settings by Init before any update, which is what
 * Make does.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/BuildScope.h"
#include "engine/core/Template.h"
#include "tests/game/player/CrowdKit.h"

namespace {

using crowd_kit::Color;
using crowd_kit::CrowdKit;
using crowd_kit::kMaterialColour;
using crowd_kit::kRed;
using crowd_kit::Vector3;
using game::PlayerSegment;
using game::SegmentLerpSettings;

constexpr float kEps = 1e-5f;

// Compares by component, so a failure names the axis that is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

void ExpectNear(const Color& actual, const Color& expected, float eps = kEps) {
    EXPECT_NEAR(actual.r, expected.r, eps);
    EXPECT_NEAR(actual.g, expected.g, eps);
    EXPECT_NEAR(actual.b, expected.b, eps);
    EXPECT_NEAR(actual.a, expected.a, eps);
}

// One segment made from the crowd's template, on its own, with settings of the test's choosing.
struct SegmentKit : CrowdKit {
    // The kit keeps its own hold on the settings, so a test can change them before Make or while
    // the segment is running.
    std::shared_ptr<SegmentLerpSettings> lerp = std::make_shared<SegmentLerpSettings>();
    PlayerSegment* segment = nullptr;

    // Has to run before FigureY or Jump, which read through the segment pointer that is null until
    // then. A second call points them at the new segment.
    PlayerSegment& Make(float floatingStart = 0.0f) {
        segment = &engine::BuildFrom(SegmentTemplate());
        segment->Init(lerp, floatingStart);
        return *segment;
    }
    float FigureY() const { return segment->_model->GetTransform().LocalPosition().y; }
    float Jump() const { return segment->_animator->GetFloat("jump"); }
};

TEST(PlayerSegment, InitSharesTheSettingsTakesTheMaterialColourAndRunsNoPulse) {
    SegmentKit kit;
    PlayerSegment& segment = kit.Make(0.3f);
    EXPECT_EQ(segment.Settings(), kit.lerp.get());
    EXPECT_FLOAT_EQ(segment.FloatingProgress(), 0.3f);
    EXPECT_EQ(segment.DefaultColor(), kMaterialColour);
    EXPECT_FALSE(segment.Pulsing());
    // A resting segment counts as one whose run is already over: three round trips of two turns
    // each give 6, and Pulse starts a run by setting the count back to 0.
    EXPECT_EQ(segment.ColorPulseCount(), 6);
    EXPECT_EQ(segment.TargetedPosition(), Vector3(0.0f));
    EXPECT_EQ(segment.TargetedColor(), Color::Clear());

    // The settings are shared, not copied: a later change reaches the segment.
    kit.lerp->floatingRange = 2.0f;
    // A step of zero seconds leaves the progress at 0.3 but still places the figure, here at 2 ×
    // (1 − 0.6) = 0.8.
    segment.UpdateSegment(0.0f, 0.0f);
    EXPECT_NEAR(kit.FigureY(), 2.0f * (1.0f - 2.0f * 0.3f), kEps);
}

TEST(PlayerSegment, InitWithoutAStartDrawsOneInTheFloatCycle) {
    SegmentKit kit;
    // The start is drawn at random, so a single segment would prove little about the range.
    for (int i = 0; i < 20; ++i) {
        PlayerSegment& segment = engine::BuildFrom(kit.SegmentTemplate());
        segment.Init(kit.lerp);
        EXPECT_GE(segment.FloatingProgress(), 0.0f);
        EXPECT_LE(segment.FloatingProgress(), 1.0f);
    }
}

struct AngleCase {
    const char* name;
    float angle;
    float radius;
    Vector3 expected;
};

void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << c.name;
}

class SegmentAngle : public testing::TestWithParam<AngleCase> {};

// Zero degrees is +x; the angle turns clockwise seen from above, so 90 degrees is in front (−z).
TEST_P(SegmentAngle, PlacesOnTheCircleClockwiseSeenFromAbove) {
    const AngleCase& c = GetParam();
    SegmentKit kit;
    PlayerSegment& segment = kit.Make();
    // The place is x = radius × cos(angle) and z = −radius × sin(angle). For 45 degrees and radius
    // 1 that is (0.70711, 0, −0.70711), and 450 degrees lands where 90 does. Without the immediate
    // flag only the target changes, and the segment itself stays at the origin.
    segment.SetPosition(c.angle, c.radius, false);
    ExpectNear(segment.TargetedPosition(), c.expected);
    ExpectNear(segment.GetTransform().LocalPosition(), Vector3(0.0f));
    segment.SetPosition(c.angle, c.radius, true);
    ExpectNear(segment.GetTransform().LocalPosition(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SegmentAngle,
                         testing::Values(AngleCase{"right", 0.0f, 2.0f, {2, 0, 0}},
                                         AngleCase{"front", 90.0f, 2.0f, {0, 0, -2}},
                                         AngleCase{"left", 180.0f, 2.0f, {-2, 0, 0}},
                                         AngleCase{"back", 270.0f, 2.0f, {0, 0, 2}},
                                         AngleCase{
                                             "front_right", 45.0f, 1.0f, {0.70711f, 0, -0.70711f}},
                                         AngleCase{"full_turn", 450.0f, 1.5f, {0, 0, -1.5f}},
                                         AngleCase{"negative", -90.0f, 1.0f, {0, 0, 1}},
                                         AngleCase{"centre", 33.0f, 0.0f, {0, 0, 0}}));

TEST(PlayerSegment, SetPositionByVectorKeepsTheTargetAndMovesOnlyWhenImmediate) {
    SegmentKit kit;
    PlayerSegment& segment = kit.Make();
    segment.SetPosition(Vector3(1, 2, 3), false);
    EXPECT_EQ(segment.TargetedPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(segment.GetTransform().LocalPosition(), Vector3(0.0f));
    segment.SetPosition(Vector3(-4, 0, 5), true);
    EXPECT_EQ(segment.TargetedPosition(), Vector3(-4, 0, 5));
    EXPECT_EQ(segment.GetTransform().LocalPosition(), Vector3(-4, 0, 5));
}

// The figure floats between +range at progress 0 and −range at progress 1; progress runs at
// speed × mult and turns once it has passed an end, overshooting by at most one step.
TEST(PlayerSegment, TheFigureFloatsBetweenTheRangeAndTurnsPastTheEnds) {
    SegmentKit kit;
    kit.lerp->floatingRange = 0.25f;
    kit.lerp->floatingSpeed = 1.0f;
    kit.lerp->floatingProgressMult = 2.0f;
    PlayerSegment& segment = kit.Make(0.5f);
    // The state expected after an update, so direction is the one the next update will use.
    struct Step {
        float progress;
        int direction;
        float figureY;
    };
    // Steps of 0.125 s, so progress moves by 0.25.
    const std::vector<Step> steps = {
        {0.75f, 1, -0.125f}, {1.0f, -1, -0.25f}, {0.75f, -1, -0.125f}, {0.5f, -1, 0.0f},
        {0.25f, -1, 0.125f}, {0.0f, 1, 0.25f},   {0.25f, 1, 0.125f},
    };
    // The first step takes progress from 0.5 to 0.75 and the figure to 0.25 × (1 − 1.5) = −0.125.
    // The second reaches exactly 1, which already turns the direction, so the third comes back to
    // 0.75. The steps are exact binary fractions, so rounding cannot shift a turn by one step.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        segment.UpdateSegment(0.125f, 0.0f);
        EXPECT_FLOAT_EQ(segment.FloatingProgress(), steps[i].progress) << "step " << i;
        EXPECT_EQ(segment.FloatingDirection(), steps[i].direction) << "step " << i;
        EXPECT_NEAR(kit.FigureY(), steps[i].figureY, kEps) << "step " << i;
    }
}

TEST(PlayerSegment, AProgressPastAnEndIsNotClampedButTheFigureStaysInRange) {
    SegmentKit kit;
    kit.lerp->floatingRange = 0.25f;
    PlayerSegment& segment = kit.Make(0.9f);
    segment.UpdateSegment(0.3f, 0.0f);
    EXPECT_FLOAT_EQ(segment.FloatingProgress(), 1.2f);
    EXPECT_EQ(segment.FloatingDirection(), -1);
    // The figure's place is worked out from a progress held at 1. Taken straight from 1.2 it would
    // be 0.25 × (1 − 2.4) = −0.35, outside the range.
    EXPECT_NEAR(kit.FigureY(), -0.25f, kEps);
    segment.UpdateSegment(0.3f, 0.0f);
    EXPECT_NEAR(segment.FloatingProgress(), 0.9f, kEps);
    // Coming back from 1.2 to 0.9 must not turn the direction again, or the progress would hang
    // around the end.
    EXPECT_EQ(segment.FloatingDirection(), -1);
    EXPECT_NEAR(kit.FigureY(), -0.2f, kEps);
}

TEST(PlayerSegment, TheJumpValueIsPassedAsItIs) {
    SegmentKit kit;
    PlayerSegment& segment = kit.Make();
    // A value of 2 lies outside −1 to 1 and still reaches the animator unchanged, so any limit has
    // to be applied by the caller.
    segment.UpdateSegment(0.02f, 2.0f);
    EXPECT_FLOAT_EQ(kit.Jump(), 2.0f);
    segment.UpdateSegment(0.02f, -0.4f);
    EXPECT_FLOAT_EQ(kit.Jump(), -0.4f);
}

TEST(PlayerSegment, GlidesAndGrowsByAShareOfWhatIsLeftEachStep) {
    SegmentKit kit;
    kit.lerp->positionAlignSpeed = 2.0f;
    kit.lerp->scaleAlignSpeed = 5.0f;
    PlayerSegment& segment = kit.Make();
    engine::Transform& transform = segment.GetTransform();
    transform.SetLocalScale(Vector3(0.0f));
    segment.SetPosition(Vector3(1, 0, -2), false);

    segment.UpdateSegment(0.1f, 0.0f);  // a fifth of the way, half the growth
    ExpectNear(transform.LocalPosition(), {0.2f, 0, -0.4f});
    ExpectNear(transform.LocalScale(), Vector3(0.5f));
    // The share applies to what is left, not to the whole way: 0.2 + 0.2 × 0.8 = 0.36 for x, and
    // 0.5 + 0.5 × 0.5 = 0.75 for the scale.
    segment.UpdateSegment(0.1f, 0.0f);
    ExpectNear(transform.LocalPosition(), {0.36f, 0, -0.72f});
    ExpectNear(transform.LocalScale(), Vector3(0.75f));
    // A share above one is clamped: the segment arrives and does not overshoot.
    segment.UpdateSegment(1.0f, 0.0f);
    ExpectNear(transform.LocalPosition(), {1, 0, -2});
    ExpectNear(transform.LocalScale(), Vector3(1.0f));
    segment.UpdateSegment(1.0f, 0.0f);
    ExpectNear(transform.LocalPosition(), {1, 0, -2});
}

// With speed 1 and steps of 0.25 s a round trip takes 2 s: three of them, six turns, 6 s.
TEST(PlayerSegment, APulseRunsToThePulseColourAndBackThreeTimesAndEndsOnTheRestingColour) {
    SegmentKit kit;
    PlayerSegment& segment = kit.Make();
    segment.Pulse(kRed);
    EXPECT_TRUE(segment.Pulsing());
    EXPECT_EQ(segment.TargetedColor(), kRed);
    const Color grey = kMaterialColour;
    const Color halfway = engine::Lerp(grey, kRed, 0.5f);
    std::vector<Color> shown;
    std::vector<int> turns;
    // Four steps make one leg. Index 3 is the end of the first leg, at full red with one turn
    // counted; index 7 is back at grey with two; index 23 is the sixth turn, which ends the run.
    // The assertion ahead of each update proves that the run does not end early.
    for (int i = 0; i < 24; ++i) {
        ASSERT_TRUE(segment.Pulsing()) << "step " << i;
        segment.UpdateSegment(0.25f, 0.0f);
        shown.push_back(CrowdKit::Shown(segment));
        turns.push_back(segment.ColorPulseCount());
    }
    EXPECT_FALSE(segment.Pulsing());
    ExpectNear(shown[1], halfway);
    ExpectNear(shown[3], kRed);
    ExpectNear(shown[5], halfway);
    ExpectNear(shown[7], grey);
    ExpectNear(shown[11], kRed);
    ExpectNear(shown[23], grey);
    EXPECT_EQ(turns[2], 0);
    EXPECT_EQ(turns[3], 1);
    EXPECT_EQ(turns[7], 2);
    EXPECT_EQ(turns[23], 6);
    // Once the run is over nothing is written any more.
    segment._colorSetter->SetColor(kRed);
    segment.UpdateSegment(0.25f, 0.0f);
    EXPECT_EQ(CrowdKit::Shown(segment), kRed);
}

TEST(PlayerSegment, APulseRestartsFromTheRestingColourAndANewRestingColourTakesPartAtOnce) {
    SegmentKit kit;
    PlayerSegment& segment = kit.Make();
    segment.Pulse(kRed);
    // Four steps reach red and turn, the fifth is on the way back at 0.75. The new pulse therefore
    // has a turn count, a progress and a direction to reset, and the checks below cover all three.
    for (int i = 0; i < 5; ++i) segment.UpdateSegment(0.25f, 0.0f);
    segment.Pulse(crowd_kit::kBlue);
    EXPECT_EQ(segment.ColorPulseCount(), 0);
    EXPECT_FLOAT_EQ(segment.ColorLerpProgress(), 0.0f);
    EXPECT_EQ(segment.ColorLerpDirection(), 1);
    segment.SetColor(crowd_kit::kGreen);
    EXPECT_EQ(CrowdKit::Shown(segment), crowd_kit::kGreen);
    EXPECT_EQ(segment.DefaultColor(), crowd_kit::kGreen);
    // Half a second from a fresh start is halfway, and the blend begins at the new green rather
    // than the material's grey.
    segment.UpdateSegment(0.5f, 0.0f);
    ExpectNear(CrowdKit::Shown(segment), engine::Lerp(crowd_kit::kGreen, crowd_kit::kBlue, 0.5f));
}

struct PulseCountCase {
    const char* name;
    // Counts round trips, so a run ends after twice as many turns.
    std::int32_t colorPulseCount;
    bool pulses;
};

void PrintTo(const PulseCountCase& c, std::ostream* os) {
    *os << c.name;
}

class SegmentPulseCount : public testing::TestWithParam<PulseCountCase> {};

// The end of a run is twice the authored count; doubling the largest count must not wrap around
// to a negative end (which would make every pulse end before it began).
TEST_P(SegmentPulseCount, AnAuthoredCountOfZeroOrLessNeverPulsesAndAHugeOneDoesNotWrap) {
    const PulseCountCase& c = GetParam();
    SegmentKit kit;
    // Set before Make, because the check right after it expects a segment that is not pulsing
    // whatever the count is.
    kit.lerp->colorPulseCount = c.colorPulseCount;
    PlayerSegment& segment = kit.Make();
    EXPECT_FALSE(segment.Pulsing());
    // With an authored 0 the end is 0 turns, so the run is over as soon as its count is reset to
    // 0. With 1 the end is 2 turns and the pulse runs.
    segment.Pulse(kRed);
    EXPECT_EQ(segment.Pulsing(), c.pulses);
    segment.UpdateSegment(0.5f, 0.0f);
    // A segment that does not pulse writes no colour at all, so what is shown is still clear and
    // not the material's grey.
    ExpectNear(CrowdKit::Shown(segment),
               c.pulses ? engine::Lerp(kMaterialColour, kRed, 0.5f) : Color::Clear());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SegmentPulseCount,
    testing::Values(PulseCountCase{"zero", 0, false}, PulseCountCase{"negative", -4, false},
                    PulseCountCase{"one", 1, true},
                    PulseCountCase{"int32_max", std::numeric_limits<std::int32_t>::max(), true},
                    PulseCountCase{"int32_min", std::numeric_limits<std::int32_t>::min(), false}));

TEST(PlayerSegment, ColliderSwitchAndDeathHideTheFigureAndPlayTheBurst) {
    SegmentKit kit;
    PlayerSegment& segment = kit.Make();
    segment.ColliderSetActive(false);
    EXPECT_FALSE(segment._collider->Enabled());
    segment.ColliderSetActive(true);
    EXPECT_TRUE(segment._collider->Enabled());

    EXPECT_FALSE(segment._onDeadParticles->IsPlaying());
    segment.Die();
    // Only the figure is switched off. The burst belongs to the segment, and switching off the
    // whole object would take the burst with it.
    EXPECT_FALSE(segment._model->ActiveSelf());
    EXPECT_TRUE(segment.Owner().ActiveSelf()) << "the segment itself stays for its burst";
    EXPECT_TRUE(segment._onDeadParticles->IsPlaying());
}

}  // namespace
