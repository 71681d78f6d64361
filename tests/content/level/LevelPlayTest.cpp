// A level played to its end headless: one tap to start, then the player falls with the tower
// left as it is, through whatever gates happen to stand in its way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/shared/LevelValues.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "framework/values/EventObject.h"
#include "game/platforms/Truck.h"
#include "game/player/Player.h"
#include "tests/content/level/LevelRun.h"

namespace {

using content::testing::LevelRun;

struct Ending {
    int wins = 0;
    int fails = 0;
    std::vector<std::int32_t> counts;
    void Win() { ++wins; }
    void Fail() { ++fails; }
    void Count(std::int32_t c) { counts.push_back(c); }
};

using Signal = tarnwick::Runtime::IEventBinder<>::Callback;

struct Played {
    Ending ending;
    bool truckLeft = false;
    std::string errors;
};

Played PlayWithoutTurning(std::int32_t seed, std::int32_t level) {
    Played out;
    LevelRun run(seed, level);
    engine::ScriptedInputSource taps;
    engine::InputSystem input(&taps);
    run.runtime.AddSystem(input);
    const content::LevelValues values = content::LevelValues::Get();
    values.levelWin->BindEvent(Signal::Of<&Ending::Win>(&out.ending));
    values.levelFail->BindEvent(Signal::Of<&Ending::Fail>(&out.ending));
    values.count->BindEvent(
        tarnwick::Runtime::IEventBinder<std::int32_t>::Callback::Of<&Ending::Count>(&out.ending));
    const std::int64_t now = run.runtime.Time().frameNumber;
    taps.Press(now + 20, {0.5f, 0.5f});
    taps.Release(now + 21, {0.5f, 0.5f});
    // Three minutes at most; a finish then takes a few seconds more.
    for (int i = 0; i < 180 * 60 && out.ending.wins + out.ending.fails == 0; ++i)
        run.runtime.RunFrames(1);
    if (out.ending.wins > 0) {
        run.runtime.RunFrames(15 * 60);
        for (game::Truck* truck : run.InScene<game::Truck>())
            out.truckLeft = truck->Direction() != engine::Vector3(0.0f);
    } else {
        run.runtime.RunFrames(60);
    }
    for (const std::string& line : run.log->Texts(engine::LogLevel::Error))
        out.errors += line + "\n";
    values.levelWin->UnbindEvent(Signal::Of<&Ending::Win>(&out.ending));
    values.levelFail->UnbindEvent(Signal::Of<&Ending::Fail>(&out.ending));
    values.count->UnbindEvent(
        tarnwick::Runtime::IEventBinder<std::int32_t>::Callback::Of<&Ending::Count>(&out.ending));
    run.runtime.RemoveSystem(input);
    return out;
}

class LevelPlay : public testing::TestWithParam<std::int32_t> {};

TEST_P(LevelPlay, EndsOnceWithTheCountChangingOnTheWay) {
    const Played played = PlayWithoutTurning(42, GetParam());
    EXPECT_EQ(played.ending.wins + played.ending.fails, 1) << "level " << GetParam();
    EXPECT_EQ(played.errors, "");
    // The start adds 9 to the lone first figure, and gates and rings change the count after.
    ASSERT_GE(played.ending.counts.size(), 2u);
    EXPECT_EQ(played.ending.counts[0], 10);
    if (played.ending.wins > 0) {
        EXPECT_TRUE(played.truckLeft);
    }
}

// Level 1 with the crowd, 2 with the crowd on the next skin, 3 with the single character.
INSTANTIATE_TEST_SUITE_P(Content, LevelPlay, testing::Values(1, 2, 3));

}  // namespace
