#include "app/drivers/RunMonitor.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/level/LevelScene.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/level/LevelRotator.h"
#include "game/platforms/LevelEvents.h"
#include "game/platforms/Multiplier.h"

namespace tower {
namespace {

// A level scene with nothing in it but a rotator, so that the monitor sees a level, and three
// gates nobody touches: the monitor learns everything else from the level events raised here.
struct EventsOnlyLevel {
    engine::Runtime runtime;
    std::vector<game::Multiplier*> gates;

    EventsOnlyLevel() {
        runtime.GetScenes().Register(content::kLevelScene, [this](engine::Scene&) {
            engine::SceneObject::Create("tower").Attach<game::LevelRotator>();
            for (const char* name : {"gate a", "gate b", "gate c"})
                gates.push_back(&engine::SceneObject::Create(name).Attach<game::Multiplier>());
        });
        runtime.GetScenes().Load(content::kLevelScene);
    }

    game::LevelEvents& Events() { return game::LevelEvents::Get(); }
    void Frames(int n) { runtime.RunFrames(n); }
};

TEST(RunMonitor, KeepsWhatTheLevelEventsToldOfAWonLevel) {
    EventsOnlyLevel level;
    RunMonitor monitor(level.runtime, 1);
    level.runtime.AddSystem(monitor);
    // The load takes effect within frame 1, whose end is the level's first frame.
    level.Frames(2);
    level.Events().RaiseStarted();
    level.Frames(30);
    // The same gate reached twice is one gate.
    level.Events().RaiseGatePassed(*level.gates[0]);
    level.Events().RaiseGatePassed(*level.gates[0]);
    level.Events().RaiseGatePassed(*level.gates[1]);
    level.Frames(30);
    level.Events().RaiseEnded({true, 321});
    // A second outcome does not overwrite the first.
    level.Events().RaiseEnded({false, 0});
    level.Frames(1);
    // Once the level is recorded, gates no longer count.
    level.Events().RaiseGatePassed(*level.gates[2]);
    level.Frames(1);

    ASSERT_EQ(monitor.Records().size(), 1u);
    const RunMonitor::LevelRecord& won = monitor.Records()[0];
    EXPECT_EQ(won.result, RunMonitor::Result::Won);
    EXPECT_EQ(won.count, 321);
    EXPECT_EQ(won.gates, 2);
    EXPECT_NEAR(won.seconds, 1.0, 1e-6);
    EXPECT_EQ(won.frames, 61);
    EXPECT_EQ(won.Summary(),
              "level 1 seed 0: won, count 321 at the finish, 2 gates, 1.00 s game time");
    EXPECT_FALSE(monitor.Done());
    level.runtime.RemoveSystem(monitor);
}

// When the run of one level is over: 1.2 s after a fail, 2 s after the truck has left a won
// level, 12 s after a win whose truck never leaves. Frames are 1/60 s; the level ends on frame 2.
TEST(RunMonitor, TheRunEndsOnceTheLastLevelHasHadItsMoment) {
    struct Case {
        const char* what;
        game::LevelOutcome outcome;
        // Frames after the end that the truck leaves; -1: it never does.
        int truckLeaves;
        // Frames after the end until the run is over.
        int over;
    };
    const Case cases[] = {
        {"a fail", {false, 0}, -1, 72},
        {"a fail, whatever the truck does", {false, 0}, 10, 72},
        {"a win whose truck leaves", {true, 10}, 60, 60 + 120},
        {"a win whose truck never leaves", {true, 10}, -1, 720},
    };
    for (const Case& c : cases) {
        EventsOnlyLevel level;
        RunMonitor monitor(level.runtime, 1);
        level.runtime.AddSystem(monitor);
        level.Frames(2);
        level.Events().RaiseEnded(c.outcome);
        int frames = 0;
        if (c.truckLeaves >= 0) {
            level.Frames(c.truckLeaves);
            level.Events().RaiseTruckLeft();
            frames = c.truckLeaves;
        }
        level.Frames(c.over - frames - 1);
        EXPECT_FALSE(monitor.Done()) << c.what;
        level.Frames(2);
        EXPECT_TRUE(monitor.Done()) << c.what;
        ASSERT_EQ(monitor.Records().size(), 1u) << c.what;
        EXPECT_EQ(monitor.Records()[0].result,
                  c.outcome.won ? RunMonitor::Result::Won : RunMonitor::Result::Failed)
            << c.what;
        level.runtime.RemoveSystem(monitor);
    }
}

TEST(RunMonitor, AFailedLevelCountsNothingAtTheFinish) {
    EventsOnlyLevel level;
    RunMonitor monitor(level.runtime, 1);
    level.runtime.AddSystem(monitor);
    level.Frames(2);
    level.Events().RaiseStarted();
    level.Events().RaiseGatePassed(*level.gates[2]);
    level.Events().RaiseEnded({false, 0});
    level.Frames(1);
    ASSERT_EQ(monitor.Records().size(), 1u);
    EXPECT_EQ(monitor.Records()[0].Summary(),
              "level 1 seed 0: failed, count 0 at the finish, 1 gates, 0.00 s game time");
    level.runtime.RemoveSystem(monitor);
}

}  // namespace
}  // namespace tower
