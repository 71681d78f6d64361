#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "app/drivers/GatePlanner.h"

namespace {

using game::MultAction;
using tower::AngleSet;
using tower::GatePlanner;
using tower::GateSight;
using tower::LevelSight;
using tower::PlannerLimits;
using tower::RingSight;
using tower::TowerView;

constexpr float kNowhere = std::numeric_limits<float>::max();

// A body at `height`, at rest, that touches a gate while the gate's middle points within 30°
// of the fall line (90°); the physics of the level: standard gravity, half as much again while
// falling, a kick of 8 m/s.
TowerView Body(float height, std::int32_t count) {
    TowerView v;
    v.valid = true;
    v.started = true;
    v.body.y = height;
    v.body.vy = 0.0f;
    v.body.low = 0.0f;
    v.body.high = 0.3f;
    v.body.footprint.AddArc(60.0f, 120.0f);
    v.body.count = count;
    v.body.maxCount = 500;
    v.body.alive = true;
    v.gravity = -9.81f;
    v.fallMultiplier = 1.5f;
    v.bounceSpeed = 8.0f;
    v.physicsStep = 0.02f;
    return v;
}

GateSight Gate(float angle, MultAction action, std::int32_t number) {
    return {nullptr, angle, action, number};
}

void AddLevel(TowerView& v, float y, std::initializer_list<GateSight> gates) {
    v.levels.push_back({y, 0.7f, gates});
}

void AddRing(TowerView& v, float y, std::int32_t number) {
    v.rings.push_back({y, 0.2f, number, false});
}

TEST(GatePlanner, TakesTheGateThatLeavesTheLargestCount) {
    TowerView v = Body(6.0f, 10);
    AddLevel(v, 0.0f, {Gate(90.0f, MultAction::Add, 5), Gate(270.0f, MultAction::Mult, 3)});
    AddRing(v, -2.25f, 1);
    const auto plan = GatePlanner::Choose(v, kNowhere, 0.0f, PlannerLimits{});
    ASSERT_EQ(plan.choices.size(), 1u);
    EXPECT_EQ(plan.choices[0].level, 0);
    EXPECT_EQ(plan.choices[0].gate, 1);
    EXPECT_EQ(plan.targetLevel, 0);
    EXPECT_EQ(plan.countAfterRing, 29);
    EXPECT_TRUE(plan.safe);
    EXPECT_TRUE(plan.reachable);
    // The gate at 270° touches from a turn of 150° on (either way: ties turn up), aimed 8° in.
    EXPECT_FLOAT_EQ(plan.turn, 158.0f);
}

TEST(GatePlanner, GoesBetweenTheGatesWhenEveryGateWouldEndTheLevel) {
    TowerView v = Body(6.0f, 10);
    AddLevel(v, 0.0f, {Gate(90.0f, MultAction::Sub, 20), Gate(270.0f, MultAction::Div, 20)});
    AddRing(v, -2.25f, 1);
    const auto plan = GatePlanner::Choose(v, kNowhere, 0.0f, PlannerLimits{});
    ASSERT_EQ(plan.choices.size(), 1u);
    EXPECT_EQ(plan.choices[0].gate, -1);
    EXPECT_EQ(plan.countAfterRing, 9);
    EXPECT_TRUE(plan.safe);
    // Out of the first gate's reach by the shortest turn, 8° into the gap.
    EXPECT_FLOAT_EQ(plan.turn, 38.5f);
}

TEST(GatePlanner, NeverTakesAFatalGateEvenWhenTheRingWouldEndTheLevelAnyway) {
    TowerView v = Body(6.0f, 10);
    AddLevel(v, 0.0f, {Gate(90.0f, MultAction::Sub, 10), Gate(270.0f, MultAction::Add, 2)});
    AddRing(v, -2.25f, 40);
    const auto plan = GatePlanner::Choose(v, kNowhere, 0.0f, PlannerLimits{});
    ASSERT_EQ(plan.choices.size(), 1u);
    EXPECT_EQ(plan.choices[0].gate, 1);
    EXPECT_FALSE(plan.safe);
}

TEST(GatePlanner, PrefersAGateItCanTurnToInTime) {
    // From 1.2 m above the gates the fall leaves about 0.3 s: enough for a small turn, not for
    // the half turn the better gate needs.
    TowerView close = Body(1.2f, 10);
    AddLevel(close, 0.0f, {Gate(100.0f, MultAction::Add, 1), Gate(270.0f, MultAction::Mult, 3)});
    AddRing(close, -2.25f, 1);
    const auto hurried = GatePlanner::Choose(close, kNowhere, 0.0f, PlannerLimits{});
    ASSERT_EQ(hurried.choices.size(), 1u);
    EXPECT_EQ(hurried.choices[0].gate, 0);
    EXPECT_TRUE(hurried.reachable);

    TowerView far = close;
    far.body.y = 6.0f;
    EXPECT_EQ(GatePlanner::Choose(far, kNowhere, 0.0f, PlannerLimits{}).choices[0].gate, 1);
}

TEST(GatePlanner, PlansEveryLevelBeforeTheNextRingAndNoFurther) {
    TowerView v = Body(12.0f, 10);
    AddLevel(v, 6.75f, {Gate(90.0f, MultAction::Add, 3), Gate(270.0f, MultAction::Sub, 3)});
    AddLevel(v, 4.5f, {Gate(0.0f, MultAction::Mult, 2), Gate(180.0f, MultAction::Add, 1)});
    AddLevel(v, 2.25f, {Gate(45.0f, MultAction::Div, 2), Gate(225.0f, MultAction::Sub, 1)});
    AddRing(v, 0.0f, 5);
    AddLevel(v, -2.25f, {Gate(90.0f, MultAction::Mult, 9)});
    AddRing(v, -9.0f, 1);
    const auto plan = GatePlanner::Choose(v, kNowhere, 0.0f, PlannerLimits{});
    ASSERT_EQ(plan.choices.size(), 3u);
    EXPECT_EQ(plan.choices[0].gate, 0);   // +3: 13
    EXPECT_EQ(plan.choices[1].gate, 0);   // ×2: 26
    EXPECT_EQ(plan.choices[2].gate, -1);  // between ÷2 and −1
    EXPECT_EQ(plan.countAfterRing, 21);
    EXPECT_TRUE(plan.safe);
}

TEST(GatePlanner, LevelsAndRingsAboveTheLowestPointReachedAreBehind) {
    TowerView v = Body(3.0f, 10);
    AddLevel(v, 6.75f, {Gate(90.0f, MultAction::Mult, 5)});
    AddLevel(v, 2.25f, {Gate(90.0f, MultAction::Add, 1)});
    AddRing(v, 0.0f, 5);
    // Bounced back up from below the first level: only the second lies ahead.
    auto plan = GatePlanner::Choose(v, 5.0f, 0.0f, PlannerLimits{});
    ASSERT_EQ(plan.choices.size(), 1u);
    EXPECT_EQ(plan.choices[0].level, 1);
    EXPECT_EQ(plan.countAfterRing, 6);
    // Below every ring there is nothing to plan.
    plan = GatePlanner::Choose(v, -1.0f, 12.0f, PlannerLimits{});
    EXPECT_TRUE(plan.choices.empty());
    EXPECT_EQ(plan.targetLevel, -1);
    EXPECT_FLOAT_EQ(plan.turn, 12.0f);
}

TEST(GatePlanner, TurnsTouchOneGateAloneOrNone) {
    TowerView v = Body(6.0f, 10);
    AddLevel(v, 0.0f, {Gate(90.0f, MultAction::Add, 1), Gate(270.0f, MultAction::Add, 2)});
    const LevelSight& level = v.levels[0];
    const AngleSet first = GatePlanner::Turns(v, level, 0);
    EXPECT_TRUE(first.Contains(0.0f));
    EXPECT_TRUE(first.Contains(29.5f));
    EXPECT_FALSE(first.Contains(31.0f));
    const AngleSet second = GatePlanner::Turns(v, level, 1);
    EXPECT_TRUE(second.Contains(180.0f));
    EXPECT_FALSE(second.Contains(0.0f));
    const AngleSet between = GatePlanner::Turns(v, level, -1);
    EXPECT_TRUE(between.Contains(90.0f));
    EXPECT_TRUE(between.Contains(-90.0f));
    EXPECT_FALSE(between.Contains(0.0f));
    EXPECT_FALSE(between.Contains(180.0f));
}

TEST(GatePlanner, CountsFollowTheGameAndStopAtTheModelsMost) {
    EXPECT_EQ(GatePlanner::After(Gate(0, MultAction::Mult, 3), 200, 500), 500);
    EXPECT_EQ(GatePlanner::After(Gate(0, MultAction::Div, 3), 10, 500), 3);
    EXPECT_EQ(GatePlanner::After(Gate(0, MultAction::Sub, 12), 10, 500), -2);
    EXPECT_EQ(GatePlanner::After(RingSight{0, 0.2f, 7, false}, 10, 500), 3);
    EXPECT_EQ(GatePlanner::After(RingSight{0, 0.2f, 7, true}, 10, 500), 10);
}

TEST(GatePlanner, TheFallPullsHarderOnTheWayDown) {
    // 10 m from rest at 2.5 g: 0.90 s, where gravity alone would take 1.43 s.
    const TowerView v = Body(10.0f, 1);
    EXPECT_NEAR(GatePlanner::SecondsUntilBelow(v, 10.0f, 0.0f, 0.0f), 0.90f, 0.03f);
    // Kicked up at 8 m/s, it climbs 3.26 m for 0.82 s, then falls 4.26 m to a metre below where
    // it started in 0.59 s.
    EXPECT_NEAR(GatePlanner::SecondsUntilBelow(v, 10.0f, 8.0f, 9.0f), 1.40f, 0.03f);
    // Already there: no time at all.
    EXPECT_FLOAT_EQ(GatePlanner::SecondsUntilBelow(v, 10.0f, -1.0f, 10.0f), 0.0f);
}

}  // namespace
