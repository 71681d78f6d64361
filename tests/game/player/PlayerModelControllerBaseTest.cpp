/*
 * Exercises what a player model does without a crowd: picking a skin from the level number,
 * activating, jumping, reporting vertical speed and switching its collider. Authored fields are
 * set inside a build scope, because the first frame run after it is what activates the model. The
 * level is a shared value the model reads, so a test steers the skin by writing to it. The journal
 * records activation steps in the order they happen, which lets one comparison check both content
 * and order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/BuildScope.h"
#include "tests/game/player/PlayerKit.h"

namespace {

using player_kit::Kit;

// One row feeds several levels to a single built model, so expected holds one skin index per
// level, in the same order.
struct SkinCase {
    const char* name;
    std::int32_t skins;
    std::int32_t rate;
    bool force;
    std::int32_t forced;
    std::vector<std::int32_t> levels;
    std::vector<std::int32_t> expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// its raw bytes.
void PrintTo(const SkinCase& c, std::ostream* os) {
    *os << c.name;
}

class SkinChoice : public testing::TestWithParam<SkinCase> {};

TEST_P(SkinChoice, FollowsTheLevelNumber) {
    const SkinCase& c = GetParam();
    Kit kit;
    {
        engine::BuildScope scope;
        kit.Build();
        kit.model->skins = c.skins;
        kit.model->_skinChangeRate = c.rate;
        kit.model->_forceSkin = c.force;
        kit.model->_forcedSkinId = c.forced;
    }
    kit.runtime.RunFrames(1);
    std::vector<std::int32_t> chosen;
    for (std::int32_t level : c.levels) {
        // The skin is worked out at the call from the current level, so no further frame is
        // needed. With 4 skins and rate 2, level 3 gives (3 − 1) ÷ 2 = 1.
        kit.level.SetValue(level);
        chosen.push_back(kit.model->ChooseSkin());
    }
    EXPECT_EQ(chosen, c.expected);
}

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Table, SkinChoice,
    testing::Values(SkinCase{"four_skins_cycle", 4, 1, false, 0, {1, 2, 3, 4, 5}, {0, 1, 2, 3, 0}},
                    SkinCase{
                        "rate_two_holds_each_skin", 4, 2, false, 0, {1, 2, 3, 4}, {0, 0, 1, 1}},
                    SkinCase{"three_skins_level_four", 3, 1, false, 0, {4}, {0}},
                    SkinCase{"forced_skin_everywhere", 4, 1, true, 2, {1, 2, 9}, {2, 2, 2}},
                    SkinCase{"forced_skin_is_not_range_checked", 4, 1, true, 9, {1}, {9}},
                    // Below level 1 the remainder keeps the dividend's sign.
                    SkinCase{"level_zero", 4, 1, false, 0, {0}, {-1}},
                    // Authoring errors still give a defined index instead of a conversion of NaN.
                    SkinCase{"no_skins", 0, 1, false, 0, {1, 5}, {0, 0}},
                    SkinCase{"zero_rate", 4, 0, false, 0, {1, 5}, {0, 0}},
                    SkinCase{"lowest_level", 4, 1, false, 0, {kMin}, {0}}));

TEST(PlayerModelControllerBase, ActivationShowsTheModelThenCountsThenSkins) {
    Kit kit;
    {
        engine::BuildScope scope;
        kit.Build();
        kit.model->_skinChangeRate = 2;
    }
    // The level has to be in place before the activating frame, which picks the skin: (4 − 1) ÷ 2
    // drops to 1, the journal's last entry.
    kit.level.SetValue(4);
    kit.runtime.RunFrames(1);
    EXPECT_TRUE(kit.model->Owner().ActiveSelf());
    EXPECT_EQ(kit.model->journal, (std::vector<std::string>{"activate", "count 1", "skin 1"}));
}

TEST(PlayerModelControllerBase, JumpStopsTheBodyAndGainsForceTimesStepOverMass) {
    Kit kit;
    kit.BuildAndStart();
    kit.body->SetMass(2.0f);
    kit.body->SetAffectedByGravity(false);
    // Had the old fall survived the jump, the speed would end near −28 instead of 2. Gravity is
    // off so that only the push counts.
    kit.body->SetVelocity({1, -30, 2});
    kit.model->Jump(200.0f);
    kit.runtime.RunFrames(1);
    const engine::Vector3 v = kit.body->Velocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-5f);
    EXPECT_NEAR(v.z, 0.0f, 1e-5f);
    // 200 × 0.02 ÷ 2; the body was rising after the push, so the fall pull stayed off.
    EXPECT_NEAR(v.y, 2.0f, 1e-4f);
}

TEST(PlayerModelControllerBase, VerticalDirectionIsTheClampedVerticalSpeed) {
    Kit kit;
    kit.BuildAndStart();
    for (auto [speed, range, expected] :
         {std::tuple{0.4f, 1.0f, 0.4f}, std::tuple{-7.0f, 1.0f, -1.0f},
          std::tuple{7.0f, 1.0f, 1.0f}, std::tuple{3.0f, 2.5f, 2.5f}}) {
        // The sideways speed of 5 must not leak into the result; only y is read.
        kit.body->SetVelocity({5, speed, 5});
        EXPECT_FLOAT_EQ(kit.model->GetVerticalDirection(range), expected) << speed << " " << range;
    }
}

TEST(PlayerModelControllerBase, SwitchesTheBaseCollider) {
    Kit kit;
    kit.BuildAndStart();
    kit.model->BaseColliderSetActive(false);
    EXPECT_FALSE(kit.baseCollider->Enabled());
    kit.model->BaseColliderSetActive(true);
    EXPECT_TRUE(kit.baseCollider->Enabled());
    EXPECT_EQ(&kit.model->Rigidbody(), kit.body);
    // A model without segments has no list, and switching its segments does nothing.
    EXPECT_EQ(kit.model->Segments(), nullptr);
    kit.model->SegmentsCollidersSetActive(false);
    EXPECT_TRUE(kit.baseCollider->Enabled());
}

}  // namespace
