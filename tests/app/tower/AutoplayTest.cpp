#include <gtest/gtest.h>

#include <set>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/level/LevelRotator.h"
#include "game/platforms/Multiplier.h"
#include "game/platforms/Platform.h"
#include "game/platforms/StartPlatform.h"
#include "tests/app/tower/BotRun.h"

namespace {

using tower::RunMonitor;
using tower::testing::BotRun;

// Null between levels.
game::LevelRotator* FindRotator(engine::Runtime& runtime) {
    engine::Scene* scene = tower::PlayedLevel::Find(runtime);
    if (scene == nullptr) return nullptr;
    for (engine::SceneObject* root : scene->RootObjects())
        if (auto* rotator = root->FindComponent<game::LevelRotator>()) return rotator;
    return nullptr;
}

game::LevelRotator& Rotator(engine::Runtime& runtime) {
    if (game::LevelRotator* rotator = FindRotator(runtime)) return *rotator;
    throw std::runtime_error("no level rotator");
}

TEST(Autoplay, PlaysASeedsLevelToItsEndTheSameWayEveryTime) {
    std::string first, second;
    {
        BotRun run(42);
        first = run.Play();
        EXPECT_TRUE(run.monitor->Done());
        EXPECT_TRUE(run.log->Texts(engine::LogLevel::Error).empty());
        EXPECT_TRUE(run.log->Texts(engine::LogLevel::Warning).empty());
    }
    {
        BotRun run(42);
        second = run.Play();
    }
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, "level 1 seed 42: won, count 499 at the finish, 14 gates, 30.38 s game time");
}

// A tap anywhere starts the standalone level, which plays as the game's first level does.
TEST(Autoplay, TheStandaloneLevelPlaysLikeTheGamesFirst) {
    BotRun run(42, 1, 1, BotRun::Mode::Standalone);
    EXPECT_EQ(run.Play(),
              "level 1 seed 42: won, count 499 at the finish, 14 gates, 30.38 s game time");
    EXPECT_EQ(run.runtime.GetScenes().FindScene(content::kLevelScene),
              tower::PlayedLevel::Find(run.runtime));
    EXPECT_TRUE(run.log->Texts(engine::LogLevel::Error).empty());
}

TEST(Autoplay, AnotherSeedPlaysAnotherLevel) {
    std::string seven, eight;
    {
        BotRun run(7);
        seven = run.Play();
    }
    {
        BotRun run(8);
        eight = run.Play();
    }
    EXPECT_NE(seven.substr(seven.find(':')), eight.substr(eight.find(':')));
    const std::regex line(
        R"(level 1 seed 7: (won|failed), count \d+ at the finish, \d+ gates, \d+\.\d\d s game time)");
    EXPECT_TRUE(std::regex_match(seven, line)) << seven;
}

float LocalYaw(const game::Multiplier& gate) {
    const engine::Vector3 right = gate.GetTransform().LocalRotation() * engine::Vector3(1, 0, 0);
    return glm::degrees(std::atan2(-right.z, right.x));
}

// Every ring takes 20 off the count, which starts at 10. Of the six gates above each ring (three
// heights, two gates opposite each other at each) the highest adds 20, and every other takes
// 1000. Between the gates the count survives, but the ring then ends the level: only the one good
// gate per ring keeps the count above zero. The two lower pairs stand 60° round from the top
// pair, so that after the good gate the tower must be turned off them during the bounce, and a
// gap runs through both.
TEST(Autoplay, FindsTheOnlyGateThatKeepsTheCountAboveZero) {
    BotRun run(5);
    int rebuilt = 0;
    run.WaitForTheTower([&] {
        std::vector<game::Platform*> rings;
        Rotator(run.runtime)._target->FindComponentsInSubtree(rings);
        for (game::Platform* ring : rings) {
            if (ring->HasModifier<game::StartPlatform>()) continue;
            ring->SetNumber(20);
            std::vector<game::Multiplier*> gates;
            ring->Owner().FindComponentsInSubtree(gates);
            ASSERT_EQ(gates.size(), 6u);
            std::stable_sort(gates.begin(), gates.end(), [](auto* a, auto* b) {
                return a->GetTransform().Position().y > b->GetTransform().Position().y;
            });
            const float top = LocalYaw(*gates[0]);
            for (std::size_t i = 0; i < gates.size(); ++i) {
                const bool good = i == 0;
                gates[i]->SetActionAndNumber(good ? game::MultAction::Add : game::MultAction::Sub,
                                             good ? 20 : 1000);
                if (i >= 2)
                    gates[i]->GetTransform().SetLocalRotation(
                        engine::YawDegrees(top + 60.0f + (i % 2 == 0 ? 0.0f : 180.0f)));
            }
            ++rebuilt;
        }
    });
    // The first level's five rings.
    ASSERT_EQ(rebuilt, 5);
    const std::string summary = run.Play();
    EXPECT_EQ(run.monitor->GetResult(), RunMonitor::Result::Won) << summary;
    EXPECT_EQ(run.monitor->Count(), 10);
    EXPECT_EQ(run.monitor->Gates(), 5);
}

// The bot never turns the tower itself: the tower turns in a frame only when the pointer is held
// and moves in it.
TEST(Autoplay, TurnsTheTowerOnlyThroughThePointer) {
    BotRun run(42);
    game::LevelRotator* rotator = nullptr;
    float lastYaw = 0.0f;
    int turningFrames = 0;
    for (int i = 0; i < 1800 && !run.monitor->Done(); ++i) {
        const engine::Vector2 before = run.input.PointerPosition();
        run.runtime.RunFrames(1);
        if (rotator == nullptr) {
            rotator = FindRotator(run.runtime);
            if (rotator == nullptr || !rotator->_target) {
                rotator = nullptr;
                continue;
            }
            lastYaw = 0.0f;
        }
        const engine::Vector3 right = rotator->_target->GetTransform().Right();
        const float yaw = std::atan2(-right.z, right.x);
        const bool moved = run.input.PointerHeld() && run.input.PointerPosition() != before;
        if (std::fabs(yaw - lastYaw) > 1e-6f) {
            EXPECT_TRUE(moved) << "frame " << run.runtime.Time().frameNumber;
            ++turningFrames;
        }
        lastYaw = yaw;
    }
    EXPECT_GT(turningFrames, 30) << "the bot drags the tower about";
}

// The third level of the list has the single character and a seed of its own.
TEST(Autoplay, PlaysTheSingleCharactersLevelToo) {
    // The seed goes to the first level played, here the third: its own seed, so the tower is the
    // one the game's list builds.
    BotRun run(1234, 3);
    const std::string summary = run.Play();
    EXPECT_TRUE(run.monitor->Done());
    EXPECT_EQ(summary,
              "level 3 seed 1234: won, count 499 at the finish, 15 gates, 33.43 s game time");
    EXPECT_EQ(content::LevelValues::Get().iconIndex->Value(), 1) << "the character's icon";
    EXPECT_TRUE(run.log->Texts(engine::LogLevel::Error).empty());
}

// The casual player plays through the same pointer: the same player seed plays the same game, and
// other seeds play it otherwise; the first level it wins whatever it does.
TEST(Autoplay, ACasualPlayerVariesWithItsSeedAndWinsTheFirstLevel) {
    const auto play = [](std::int32_t seed) {
        BotRun run(42, 1, 1, BotRun::Mode::Game, tower::PlayerStyle::Casual(seed));
        const std::string line = run.Play();
        EXPECT_EQ(run.monitor->GetResult(), RunMonitor::Result::Won) << line;
        return line;
    };
    std::set<std::string> lines;
    for (std::int32_t seed = 0; seed < 4; ++seed) lines.insert(play(seed));
    EXPECT_EQ(play(2), play(2));
    EXPECT_GT(lines.size(), 1u);
}

// The planner proves the first level winnable once the start has given its count; a ring that
// takes more than any way down can hold leaves it unproven.
TEST(Autoplay, TheProofOfAPathFollowsTheTower) {
    {
        BotRun run(42);
        run.Play();
        ASSERT_TRUE(run.bot->Proof().has_value());
        EXPECT_TRUE(run.bot->Proof()->proven);
        EXPECT_EQ(run.bot->Proof()->failingRing, -1);
    }
    BotRun run(42);
    run.WaitForTheTower([&run] {
        std::vector<game::Platform*> rings;
        Rotator(run.runtime)._target->FindComponentsInSubtree(rings);
        for (game::Platform* ring : rings)
            if (!ring->HasModifier<game::StartPlatform>()) ring->SetNumber(100000);
    });
    run.Play();
    ASSERT_TRUE(run.bot->Proof().has_value());
    EXPECT_FALSE(run.bot->Proof()->proven);
    EXPECT_EQ(run.bot->Proof()->failingRing, 0);
    EXPECT_EQ(run.monitor->GetResult(), RunMonitor::Result::Failed);
}

}  // namespace
