/*
 * Runs the level scene headless through LevelRun and checks three things: that the tower comes out
 * whole and labelled, that a start request or a tap frees the rotator, and that a seed fixes the
 * summary written to the log. The tap tests add their own input system to the run and script
 * presses by frame number, counted from the frame at which the tower was ready.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/level/LevelScene.h"
#include "content/shared/LevelValues.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Atmosphere.h"
#include "engine/services/Log.h"
#include "framework/ui/NumberLabel.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelRotator.h"
#include "game/platforms/Multiplier.h"
#include "game/platforms/Platform.h"
#include "game/ui/TapToStart.h"
#include "tests/content/level/LevelRun.h"

namespace {

using content::testing::LevelRun;

// The first side stands for the whole element here, so the element must have at least one label.
std::string Shown(game::PlatformBase& element) {
    return element._sideText.at(0)->_text->Text();
}

TEST(LevelScene, BuildsAWholeTowerWithANumberOnEveryElement) {
    LevelRun run(1234);
    ASSERT_TRUE(run.Generated());
    EXPECT_TRUE(run.log->Texts(engine::LogLevel::Error).empty());
    EXPECT_TRUE(run.log->Texts(engine::LogLevel::Warning).empty());
    EXPECT_EQ(content::LevelValues::Get().seed->Value(), 1234);

    const auto gates = run.All<game::Multiplier>();
    // The first level's five rings, three two-sided gate heights each.
    EXPECT_EQ(gates.size(), 30u);
    for (game::Multiplier* gate : gates) {
        const std::string text = Shown(*gate);
        EXPECT_EQ(text, std::string(game::MultActionSign(gate->Action())) +
                            std::to_string(gate->Number()));
        EXPECT_NE(gate->Color(), engine::Color::Clear());
    }
    // Five rings plus the start and the plain finish.
    const auto platforms = run.All<game::Platform>();
    EXPECT_EQ(platforms.size(), 7u);
    // Start and finish carry no labels and are skipped. The counter keeps the loop honest: if all
    // seven platforms came without labels, the checks inside would never run, yet the test would
    // still have to find five.
    int numbered = 0;
    for (game::Platform* platform : platforms) {
        if (platform->_sideText.empty()) continue;
        ++numbered;
        EXPECT_EQ(platform->_sideText.size(), 4u);
        // A ring subtracts: its labels carry the minus sign (U+2212).
        for (const auto& label : platform->_sideText)
            EXPECT_EQ(label->_text->Text(), "\u2212" + std::to_string(platform->Number()));
        EXPECT_GT(platform->Number(), 0);
    }
    EXPECT_EQ(numbered, 5);
    EXPECT_TRUE(engine::Atmosphere::Fog());
}

TEST(LevelScene, AnHonouredStartRequestLetsTheTowerTurn) {
    LevelRun run(5);
    auto* rotator = run.Generator().FindComponent<game::LevelRotator>();
    ASSERT_NE(rotator, nullptr);
    EXPECT_FALSE(rotator->controlsAllowed());
    // Raised directly, with no input system present and no frame run in between: the rotator has
    // to answer within the call itself.
    content::LevelValues::Get().levelStartRequest->Invoke();
    EXPECT_TRUE(rotator->controlsAllowed());
    ASSERT_TRUE(rotator->_target);
    EXPECT_EQ(rotator->_target->Name(), "level_parent");
}

TEST(LevelScene, ATapOnTheScreenStartsTheLevel) {
    LevelRun run(5);
    engine::ScriptedInputSource taps;
    engine::InputSystem input(&taps);
    run.runtime.AddSystem(input);
    // With N the frame read here, the first two frames run below are N+1 and N+2, before the press
    // at N+3. The next two carry the press and the release at N+4, so the controls must be free by
    // then.
    const std::int64_t now = run.runtime.Time().frameNumber;
    taps.Press(now + 3, {0.5f, 0.5f});
    taps.Release(now + 4, {0.5f, 0.5f});
    auto* rotator = run.Generator().FindComponent<game::LevelRotator>();
    ASSERT_NE(rotator, nullptr);
    run.runtime.RunFrames(2);
    EXPECT_FALSE(rotator->controlsAllowed());
    run.runtime.RunFrames(2);
    EXPECT_TRUE(rotator->controlsAllowed());
    // The input system is a local declared after the run, so it is destroyed while the runtime
    // still exists and must be taken out first.
    run.runtime.RemoveSystem(input);
}

// After the start the tap leaves the frame step: a later tap asks for nothing, so the start is
// not raised again.
TEST(LevelScene, TapsAreNoLongerWatchedOnceTheLevelHasStarted) {
    LevelRun run(5);
    engine::ScriptedInputSource taps;
    engine::InputSystem input(&taps);
    run.runtime.AddSystem(input);
    auto* tap = run.Generator().FindComponent<game::TapToStart>();
    auto* rotator = run.Generator().FindComponent<game::LevelRotator>();
    ASSERT_NE(tap, nullptr);
    ASSERT_NE(rotator, nullptr);
    // Checked before the tap as well, so that the later false shows a change and not a component
    // that never stepped.
    EXPECT_TRUE(tap->IsStepping(engine::StepKind::Frame));
    const std::int64_t now = run.runtime.Time().frameNumber;
    taps.Press(now + 1, {0.5f, 0.5f});
    taps.Release(now + 2, {0.5f, 0.5f});
    run.runtime.RunFrames(2);
    EXPECT_TRUE(rotator->controlsAllowed());
    EXPECT_FALSE(tap->Listening());
    EXPECT_FALSE(tap->IsStepping(engine::StepKind::Frame));

    // Taken back by hand so that a second start would show: the request would set the flag to true
    // again.
    rotator->SetControlsAllowed(false);
    // Two frames have run, so the clock stands at now + 2. The four frames that follow reach now +
    // 6 and take in both the press at now + 4 and the release at now + 5.
    taps.Press(now + 4, {0.5f, 0.5f});
    taps.Release(now + 5, {0.5f, 0.5f});
    run.runtime.RunFrames(4);
    EXPECT_FALSE(rotator->controlsAllowed());
    run.runtime.RemoveSystem(input);
}

TEST(LevelScene, TheSameSeedWritesTheSameSummaryAndAnotherSeedAnother) {
    std::vector<std::string> first, second, other;
    {
        // Each run lives in its own block, so its runtime is gone before the next one is built;
        // only the copied summaries remain.
        LevelRun run(77);
        first = run.summaries;
    }
    {
        LevelRun run(77);
        second = run.summaries;
    }
    {
        LevelRun run(78);
        other = run.summaries;
    }
    // Without this check two runs that logged no summary would compare equal and pass.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}

// A seed a player shares must give the same tower in every version: the summary of one seed's
// level is written down here, gate by gate and ring by ring.
TEST(LevelScene, SeedSeventySevenAlwaysBuildsThisTower) {
    LevelRun run(77);
    ASSERT_EQ(run.summaries.size(), 1u);
    // Thirty gate lines and five ring lines, the same counts as in the tower test above. Only Mult
    // and Add occur, since the first level has no gate that takes away. Line breaks inside the raw
    // strings are part of the expected text, so these lines cannot be indented or wrapped.
    EXPECT_EQ(run.summaries[0],
              "Multipliers: \n"
              R"(Mult : 2
Add : 8
Add : 3
Add : 8
Mult : 2
Mult : 2
Add : 8
Add : 7
Add : 1
Add : 3
Mult : 2
Add : 4
Mult : 2
Add : 9
Mult : 2
Add : 6
Add : 1
Mult : 2
Mult : 2
Add : 2
Mult : 2
Mult : 2
Add : 7
Mult : 2
Mult : 2
Mult : 2
Mult : 2
Add : 7
Add : 2
Add : 6
)"
              "Platforms: \n"
              R"(1
1
1
1
1
)");
}

}  // namespace
