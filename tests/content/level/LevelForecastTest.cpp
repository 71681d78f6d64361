#include "content/level/LevelForecast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/platforms/MultAction.h"

namespace {

using content::LevelForecast;
using content::RandomizerProfile;
using game::MultAction;

// Every gate of the first ring adds 5, every later one adds 1 (single-number ranges), and each
// ring takes 3: the draws cannot change the arithmetic, whatever the seed.
RandomizerProfile Fixed(MultAction later = MultAction::Add, float number = 1.0f) {
    RandomizerProfile profile;
    profile.start = {{MultAction::Add, {5.0f, 6.0f}}};
    profile.regular = {{later, {number, number + 1.0f}}};
    profile.platformNumbers = engine::Curve::Constant(0.0f, 10.0f, 3.0f);
    return profile;
}

TEST(LevelForecast, ThreeTwoSidedHeightsARingTopFirstAndTheProfilesRingNumbers) {
    const LevelForecast forecast = LevelForecast::Of(42, 2, Fixed());
    ASSERT_EQ(forecast.Heights().size(), 6u);
    for (std::size_t h = 0; h < 6; ++h) {
        ASSERT_EQ(forecast.Heights()[h].gates.size(), 2u);
        EXPECT_EQ(forecast.Heights()[h].gates[0].number, h < 3 ? 5 : 1) << h;
        EXPECT_GE(forecast.Heights()[h].angle, 0.0f);
        EXPECT_LT(forecast.Heights()[h].angle, 360.0f);
    }
    EXPECT_EQ(forecast.RingNumbers(), (std::vector<std::int32_t>{3, 3}));
    EXPECT_EQ(LevelForecast::Of(42, 0, Fixed()).Heights().size(), 0u);
    EXPECT_EQ(LevelForecast::Of(42, -3, Fixed()).RingNumbers().size(), 0u);
}

TEST(LevelForecast, TheBestPassCountsEveryHeightOnceAndStopsAtTheMost) {
    const LevelForecast forecast = LevelForecast::Of(7, 2, Fixed());
    // 10 + 5 + 5 + 5 - 3, then + 1 + 1 + 1 - 3.
    EXPECT_EQ(forecast.BestCount(10, 500), 22);
    // The most a count may be holds every step: 12 - 3, then 12 - 3.
    EXPECT_EQ(forecast.BestCount(10, 12), 9);
}

// Gates that only add, taken half the time (a lapse passes between them): the rings alone kill,
// each leaving out no more than the asked share of those alive and never the best pass; a ring
// takes at least 1.
TEST(LevelForecast, RingsLeaveOutTheAskedShareOfCarelessPlayers) {
    const LevelForecast::Player careless{0.5, 180.0f, 0.0f};
    LevelForecast forecast = LevelForecast::Of(11, 4, Fixed());
    forecast.TakeHazard(0.0, careless, 10, 500);
    EXPECT_EQ(forecast.RingNumbers(), (std::vector<std::int32_t>{1, 1, 1, 1}));
    for (double hazard : {0.1, 0.3}) {
        LevelForecast fitted = LevelForecast::Of(11, 4, Fixed());
        fitted.TakeHazard(hazard, careless, 10, 500);
        EXPECT_GT(fitted.BestCount(10, 500), 0) << hazard;
        const double chance = fitted.CarelessChance(careless, 10, 500);
        // Never more than asked; and some are left out.
        EXPECT_GE(chance, std::pow(1.0 - hazard, 4) - 1e-9) << hazard;
        EXPECT_LT(chance, 0.99) << hazard;
    }
}

TEST(LevelForecast, ACarefulPlayerWinsWhatTheBestPassWinsAndACarelessOneLess) {
    const LevelForecast gentle = LevelForecast::Of(3, 3, Fixed());
    const LevelForecast::Player careful{1.0, 180.0f, 30.0f};
    EXPECT_DOUBLE_EQ(gentle.CarelessChance(careful, 10, 500), 1.0);
    // Every later gate takes 4: only the gaps keep the count, so a lapse into a gate can kill.
    LevelForecast harsh = LevelForecast::Of(3, 3, Fixed(MultAction::Sub, 4.0f));
    harsh.TakeHazard(0.3, {0.5, 180.0f, 180.0f}, 10, 500);
    EXPECT_DOUBLE_EQ(harsh.CarelessChance(careful, 10, 500), 1.0);
    const double careless = harsh.CarelessChance({0.5, 180.0f, 180.0f}, 10, 500);
    EXPECT_LT(careless, 1.0);
    EXPECT_GT(careless, 0.0);
    // Nothing survives a ring that takes more than the best pass holds.
    const LevelForecast wall = LevelForecast::Of(3, 1, [] {
        RandomizerProfile p = Fixed();
        p.platformNumbers = engine::Curve::Constant(0.0f, 10.0f, 40.0f);
        return p;
    }());
    EXPECT_LE(wall.BestCount(10, 500), 0);
    EXPECT_DOUBLE_EQ(wall.CarelessChance(careful, 10, 500), 0.0);
}

}  // namespace
