/*
 * Checks how gates and platforms get their actions and numbers after a tower is built. Most tests
 * build a tower through Towered and then call Randomize by hand on the recorded data, which
 * changes the placed gates and draws on from the generator's own random stream. The constraint
 * tests draw from a profile without a tower, and the selector tests let the generator call the
 * randomizer as part of its build.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/BuildScope.h"
#include "engine/math/Curve.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "game/level/LevelRandomizer.h"
#include "game/level/LevelRandomizerConstraints.h"
#include "game/level/LevelRandomizerSelector.h"
#include "game/platforms/MultAction.h"
#include "tests/game/level/LevelKit.h"

using game::LevelRandomizer;
using game::MultAction;
using level_kit::Kit;

namespace {

// A finished tower and a randomizer that is not bound to it. The randomizer sits on an object of
// its own, so a test can set its profiles first and decide when it runs.
struct Towered {
    Kit kit;
    game::LevelGenerator* generator = nullptr;

    // The result is a reference into the recorder's list and is valid while this Towered lives.
    const game::GenerationData& Build(std::int32_t seed) {
        generator = &kit.MakeGenerator(seed);
        kit.runtime.RunFrames(1);
        return Kit::RecorderOf(*generator).calls.back();
    }
    LevelRandomizer& MakeRandomizer() {
        return engine::SceneObject::Create("randomizer").Attach<LevelRandomizer>();
    }
};

TEST(LevelRandomizer, DefaultProfilesKeepTheirRanges) {
    // Several seeds, one of them negative, make it more likely that a value outside its range
    // turns up.
    for (std::int32_t seed : {1, 2, 3, 42, 1000, -7}) {
        Towered t;
        const game::GenerationData& data = t.Build(seed);
        t.MakeRandomizer().Randomize(data);
        const auto& gates = *data.multipliers;
        for (std::size_t i = 0; i < gates.size(); ++i) {
            const MultAction action = gates[i]->Action();
            const std::int32_t n = gates[i]->Number();
            // Three heights with two sides make six gates on the first ring, and these use the
            // start profile.
            if (i < 6) {
                const bool add = action == MultAction::Add && n >= 1 && n <= 9;
                const bool mult = action == MultAction::Mult && (n == 1 || n == 2);
                EXPECT_TRUE(add || mult) << "seed " << seed << " gate " << i;
            } else if (action == MultAction::Mult) {
                EXPECT_EQ(n, 2) << "seed " << seed << " gate " << i;
            } else if (action == MultAction::Div) {
                EXPECT_TRUE(n >= 2 && n <= 4) << "seed " << seed << " gate " << i;
            } else {
                EXPECT_TRUE(n >= 1 && n <= 4) << "seed " << seed << " gate " << i;
            }
        }
    }
}

TEST(LevelRandomizer, OneSidedGatesGiveTheStartProfileToTheFirstHeightsOnly) {
    Towered t;
    t.kit.settings.twoSidedMultipliers = false;
    const game::GenerationData& data = t.Build(11);
    LevelRandomizer& randomizer = t.MakeRandomizer();
    // The upper bound is left out, so 100 to 101 has 100 as its single outcome. With one gate per
    // height the start profile covers three gates; a fixed count of six would show up as three
    // more hundreds.
    randomizer._startMultipliersConstraints = {{MultAction::Add, {100.0f, 101.0f}}};
    randomizer._multipliersConstraints = {{MultAction::Sub, {1.0f, 2.0f}}};
    randomizer.Randomize(data);
    // An Add reveals the start profile here; gates from the other profile are noted as 0.
    std::vector<std::int32_t> added;
    for (const auto& gate : *data.multipliers)
        added.push_back(gate->Action() == MultAction::Add ? gate->Number() : 0);
    std::vector<std::int32_t> expected(30, 0);
    expected[0] = expected[1] = expected[2] = 100;
    EXPECT_EQ(added, expected);
}

TEST(LevelRandomizer, PlatformNumbersFollowTheCurveTruncated) {
    Towered t;
    const game::GenerationData& data = t.Build(11);
    LevelRandomizer& randomizer = t.MakeRandomizer();
    // The platform's index is the position on the curve. Index 9 gives 14.7, which is cut to 14
    // where rounding would give 15.
    randomizer._platformsNumber = engine::Curve::Linear(0, 5, 9, 14.7f);
    randomizer.Randomize(data);
    EXPECT_EQ((*data.platfroms)[0]->Number(), 5);
    EXPECT_EQ((*data.platfroms)[9]->Number(), 14);
}

TEST(LevelRandomizer, WritesTheLevelSummaryAsOneMessageWhenAskedTo) {
    Towered t;
    t.kit.settings.platfromsCount = 2;
    // The literals below belong to this seed and to the order of draws: six angles, then two draws
    // for each of the twelve gates. Adding, dropping or reordering a draw changes them.
    const game::GenerationData& data = t.Build(2024);
    LevelRandomizer& randomizer = t.MakeRandomizer();
    randomizer._platformsNumber = engine::Curve::Constant(0, 9, 7.9f);
    randomizer._logLevelInfo = true;
    engine::ScopedLogCapture log;
    randomizer.Randomize(data);

    // Six gates from the start profile, six from the regular one, in the default profiles.
    const std::string expected =
        "Multipliers: \n"
        "Add : 1\nAdd : 8\nAdd : 1\nMult : 1\nAdd : 4\nMult : 2\n"
        "Sub : 4\nAdd : 4\nMult : 2\nAdd : 1\nSub : 3\nDiv : 4\n"
        "Platforms: \n"
        "7\n7\n";
    EXPECT_EQ(log->Texts(engine::LogLevel::Info), std::vector<std::string>{expected});
    std::vector<std::int32_t> shown;
    for (const auto& gate : *data.multipliers) shown.push_back(gate->Number());
    // The numbers in the message must be the ones the gates really carry.
    EXPECT_EQ(shown, (std::vector<std::int32_t>{1, 8, 1, 1, 4, 2, 4, 4, 2, 1, 3, 4}));
    // The generator's stream goes on from where the gates left it.
    EXPECT_EQ(data.random->Next(), 1680999092);
}

TEST(LevelRandomizer, TheSameSeedGivesTheSameGatesAndSummary) {
    std::vector<std::string> logs;
    std::vector<std::vector<std::int32_t>> numbers;
    for (int run = 0; run < 2; ++run) {
        // A new tower and randomizer per run, so the seed is what the two runs have in common.
        Towered t;
        const game::GenerationData& data = t.Build(555);
        LevelRandomizer& randomizer = t.MakeRandomizer();
        randomizer._logLevelInfo = true;
        engine::ScopedLogCapture log;
        randomizer.Randomize(data);
        logs.push_back(log->Texts(engine::LogLevel::Info).at(0));
        std::vector<std::int32_t> n;
        for (const auto& gate : *data.multipliers) {
            // Action and number are stored side by side, so two gates with equal numbers but
            // different actions still count as different.
            n.push_back(static_cast<std::int32_t>(gate->Action()));
            n.push_back(gate->Number());
        }
        numbers.push_back(n);
    }
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_EQ(numbers[0], numbers[1]);
}

TEST(LevelRandomizer, SilentWithoutLevelInfoAndTwoDrawsPerGateEvenForOneAction) {
    Towered t;
    t.kit.settings.platfromsCount = 2;
    const game::GenerationData& data = t.Build(31);
    LevelRandomizer& randomizer = t.MakeRandomizer();
    randomizer._startMultipliersConstraints = {{MultAction::Add, {3.0f, 4.0f}}};
    randomizer._multipliersConstraints = {{MultAction::Mult, {2.0f, 2.0f}}};
    engine::ScopedLogCapture log;
    randomizer.Randomize(data);
    EXPECT_TRUE(log->Lines().empty());

    engine::Random replay(31);
    // The six angles that the generator drew for two rings with three heights, before the
    // randomizer began.
    for (int i = 0; i < 6; ++i) replay.Next(0, 360);
    for (int i = 0; i < 12; ++i) {
        // First the action's index in a profile of one, then the value between its bounds.
        // Skipping the first draw for a lone action would shift the stream for the gates that
        // follow.
        replay.Next(0, 1);
        replay.Next(i < 6 ? 3 : 2, i < 6 ? 4 : 2);
    }
    EXPECT_EQ(data.random->Next(), replay.Next());
    // Equal bounds give the bound itself, here 2, and count as a valid range.
    EXPECT_EQ((*data.multipliers)[11]->Number(), 2);
}

TEST(LevelRandomizer, AZeroPlatformTowerHasNothingToRandomize) {
    Towered t;
    t.kit.settings.platfromsCount = 0;
    const game::GenerationData& data = t.Build(31);
    // A copy, so drawing from it leaves the tower's own stream where it is.
    engine::Random untouched = *data.random;
    engine::ScopedLogCapture log;
    t.MakeRandomizer().Randomize(data);
    EXPECT_EQ(data.random->Next(), untouched.Next()) << "a draw was made";
    EXPECT_TRUE(log->Lines().empty());
}

TEST(LevelRandomizerConstraints, RefusesMalformedProfiles) {
    EXPECT_THROW(
        game::LevelRandomizerConstraints({{MultAction::Add, {1, 2}}, {MultAction::Add, {3, 4}}}),
        std::invalid_argument);
    engine::Random random(1);
    // An empty profile can be constructed; it throws once an action is drawn from it. A repeated
    // action, as above, is refused by the constructor.
    EXPECT_THROW(game::LevelRandomizerConstraints({}).GenerateAction(random), std::out_of_range);
    // Reversed bounds also pass the constructor. Cut to 5 and 2 they form no range, so drawing a
    // value throws, as does asking for an action the profile lacks.
    const game::LevelRandomizerConstraints reversed({{MultAction::Div, {5.9f, 2.0f}}});
    EXPECT_THROW(reversed.GenerateValue(MultAction::Div, random), std::out_of_range);
    EXPECT_THROW(reversed.GenerateValue(MultAction::Add, random), std::out_of_range);
    // Bounds are cut toward zero, to -1 and 0, which leaves -1 as the outcome. Rounding down would
    // give -2.
    const game::LevelRandomizerConstraints truncated({{MultAction::Sub, {-1.9f, -0.5f}}});
    EXPECT_EQ(truncated.GenerateValue(MultAction::Sub, random), -1);
}

TEST(LevelRandomizerSelector, PicksTheRandomizerOfTheLevel) {
    std::vector<std::int32_t> picked;
    for (std::int32_t level : {1, 2, 3, 4}) {
        Kit kit;
        kit.levelNumber._value = level;
        game::LevelGenerator* generator = nullptr;
        {
            // Encloses the scope inside MakeGenerator, so the selector has its list before this
            // outer one closes.
            engine::BuildScope scope;
            generator = &kit.MakeGenerator(9);
            auto& selector = generator->Owner().Attach<game::LevelRandomizerSelector>();
            for (int r = 0; r < 3; ++r) {
                auto& randomizer =
                    engine::SceneObject::Create("randomizer").Attach<LevelRandomizer>();
                const float n = static_cast<float>(r);
                // Randomizer r writes the number r on the first gates, so gate 0 tells which one
                // ran.
                randomizer._startMultipliersConstraints = {{MultAction::Add, {n, n}}};
                selector._randomizers.emplace_back(randomizer);
            }
        }
        kit.runtime.RunFrames(1);
        picked.push_back((*Kit::RecorderOf(*generator).calls.at(0).multipliers)[0]->Number());
    }
    // The list is used in turn from level 1 on: (level - 1) % 3 gives 0, 1 and 2, then 0 again for
    // level 4.
    EXPECT_EQ(picked, (std::vector<std::int32_t>{0, 1, 2, 0}));
}

TEST(LevelRandomizerSelector, ALevelWithoutARandomizerIsAClearError) {
    Kit kit;
    kit.levelNumber._value = 4;
    {
        engine::BuildScope scope;
        // The selector's list stays empty, so level 4 has nothing to wrap round to.
        kit.MakeGenerator(9).Owner().Attach<game::LevelRandomizerSelector>();
    }
    engine::ScopedLogCapture log;
    kit.runtime.RunFrames(1);
    ASSERT_EQ(log->Texts(engine::LogLevel::Error).size(), 1u);
    // Looks for a part of the line, which leaves the rest of the wording free to change.
    EXPECT_NE(log->Texts(engine::LogLevel::Error)[0].find("no randomizer for level 4"),
              std::string::npos);
}

}  // namespace
