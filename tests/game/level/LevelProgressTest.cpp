/*
 * Checks the progress value from its formula up to a running level. The first test calls Fraction
 * with plain numbers; the others start a LevelRun and watch the shared value while the crowd
 * falls, touches the finish or gets a new level.
 */
#include "game/level/LevelProgress.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "content/shared/LevelValues.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "framework/physics/Hitbox.h"
#include "game/platforms/FinishPlatform.h"
#include "game/platforms/PlatformBase.h"
#include "game/player/Player.h"
#include "tests/content/level/LevelRun.h"

namespace {

using content::testing::LevelRun;
using game::LevelProgress;

TEST(LevelProgress, TheFractionOfTheWayDown) {
    // The fraction is (top - lowest) / (top - bottom), kept between 0 and 1: between 2 and -98 a
    // lowest point of -48 gives 50 / 100 = 0.5. A bottom that is level with the top or above it
    // gives 0 and no division by zero.
    const struct {
        float top, bottom, lowest, fraction;
    } cases[] = {
        {2.0f, -98.0f, 2.0f, 0.0f},   {2.0f, -98.0f, -48.0f, 0.5f},
        {2.0f, -98.0f, -98.0f, 1.0f}, {2.0f, -98.0f, -120.0f, 1.0f},
        {2.0f, -98.0f, 5.0f, 0.0f},   {2.0f, -98.0f, std::numeric_limits<float>::max(), 0.0f},
        {2.0f, 2.0f, -1.0f, 0.0f},    {2.0f, 10.0f, -1.0f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(LevelProgress::Fraction(c.top, c.bottom, c.lowest), c.fraction)
            << c.top << " " << c.bottom << " " << c.lowest;
}

TEST(LevelProgress, TheValueIsSharedAndRunsFromZeroToOne) {
    LevelRun run(42);
    auto& value = LevelProgress::Value();
    EXPECT_EQ(&value, &LevelProgress::Value());
    EXPECT_FLOAT_EQ(value._minValue, 0.0f);
    EXPECT_FLOAT_EQ(value._maxValue, 1.0f);
}

TEST(LevelProgress, TheDepthGrowsInStepsAsTheCrowdFallsAndNeverShrinks) {
    LevelRun run(42);
    auto& value = LevelProgress::Value();
    EXPECT_FLOAT_EQ(value.Value(), 0.0f) << "standing on the start";
    engine::ScriptedInputSource taps;
    engine::InputSystem input(&taps);
    run.runtime.AddSystem(input);
    const std::int64_t now = run.runtime.Time().frameNumber;
    // The tap is scheduled for frames still to come, so the loop below plays it and the crowd
    // starts to fall.
    taps.Press(now + 2, {0.5f, 0.5f});
    taps.Release(now + 3, {0.5f, 0.5f});
    std::vector<float> seen{value.Value()};
    for (int i = 0; i < 600; ++i) {
        run.runtime.RunFrames(1);
        if (value.Value() != seen.back()) seen.push_back(value.Value());
    }
    ASSERT_GT(seen.size(), 5u) << "the crowd got some way down in ten seconds";
    for (std::size_t i = 1; i < seen.size(); ++i) {
        // The last change, up to 1, may be smaller than a step and is exempt. Elsewhere a gain of
        // at least kStep also rules out shrinking.
        if (seen[i] < 1.0f) {
            EXPECT_GE(seen[i] - seen[i - 1], LevelProgress::kStep - 1e-6f) << i;
        }
        EXPECT_LE(seen[i], 1.0f);
    }
    // The input system is a local that dies before run does, so the runtime has to let go of it
    // first.
    run.runtime.RemoveSystem(input);
}

TEST(LevelProgress, TheFinishTakingTheCrowdFillsIt) {
    LevelRun run(42);
    run.runtime.RunFrames(2);
    const auto players = run.InScene<game::Player>();
    const auto finishes = run.InScene<game::FinishPlatform>();
    ASSERT_EQ(players.size(), 1u);
    ASSERT_EQ(finishes.size(), 1u);
    game::PlatformBase* finish = finishes[0]->GetPlatform();
    ASSERT_NE(finish, nullptr);
    ASSERT_TRUE(finish->_hitbox && finish->_hitbox->collider);
    EXPECT_LT(LevelProgress::Value().Value(), 0.1f);
    // Reports the contact directly and spares the fall. Progress was under 0.1 just before, so the
    // 1 after one frame comes from the finish and not from depth.
    players[0]->HandleContact(*finish->_hitbox->collider);
    ASSERT_TRUE(players[0]->Finishing());
    run.runtime.RunFrames(1);
    EXPECT_FLOAT_EQ(LevelProgress::Value().Value(), 1.0f);
}

TEST(LevelProgress, ANewLevelStartsFromZero) {
    LevelRun run(42);
    // The shared value is not part of the scene, so this 0.8 plays the part of progress left over
    // from the level before.
    LevelProgress::Value().SetValue(0.8f);
    run.runtime.GetScenes().Load(content::kLevelScene);
    run.runtime.RunFrames(2);
    EXPECT_FLOAT_EQ(LevelProgress::Value().Value(), 0.0f);
}

}  // namespace
