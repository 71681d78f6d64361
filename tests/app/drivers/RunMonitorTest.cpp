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
            engine::SceneObject::Create("tower").AddComponent<game::LevelRotator>();
            for (const char* name : {"gate a", "gate b", "gate c"})
                gates.push_back(
                    &engine::SceneObject::Create(name).AddComponent<game::Multiplier>());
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

TEST(RunMonitor, AFailedLevelEndsTheRunShortlyAfter) {
    EventsOnlyLevel level;
    RunMonitor monitor(level.runtime, 1);
    level.runtime.AddSystem(monitor);
    level.Frames(2);
    level.Events().RaiseStarted();
    level.Events().RaiseGatePassed(*level.gates[2]);
    level.Events().RaiseEnded({false, 0});
    // 1.2 s after the fail: 72 frames of 1/60 s.
    level.Frames(71);
    EXPECT_FALSE(monitor.Done());
    level.Frames(2);
    EXPECT_TRUE(monitor.Done());
    ASSERT_EQ(monitor.Records().size(), 1u);
    EXPECT_EQ(monitor.Records()[0].Summary(),
              "level 1 seed 0: failed, count 0 at the finish, 1 gates, 0.00 s game time");
    level.runtime.RemoveSystem(monitor);
}

TEST(RunMonitor, AWonLevelEndsTheRunOnceTheTruckHasBeenGoneAWhile) {
    EventsOnlyLevel level;
    RunMonitor monitor(level.runtime, 1);
    level.runtime.AddSystem(monitor);
    level.Frames(2);
    level.Events().RaiseEnded({true, 10});
    level.Frames(60);
    EXPECT_FALSE(monitor.Done());
    level.Events().RaiseTruckLeft();
    // 2 s after the truck left: 120 frames.
    level.Frames(119);
    EXPECT_FALSE(monitor.Done());
    level.Frames(2);
    EXPECT_TRUE(monitor.Done());
    level.runtime.RemoveSystem(monitor);
}

TEST(RunMonitor, AWonLevelWhoseTruckNeverLeavesStillEnds) {
    EventsOnlyLevel level;
    RunMonitor monitor(level.runtime, 1);
    level.runtime.AddSystem(monitor);
    level.Frames(2);
    level.Events().RaiseEnded({true, 10});
    // 12 s: 720 frames.
    level.Frames(719);
    EXPECT_FALSE(monitor.Done());
    level.Frames(2);
    EXPECT_TRUE(monitor.Done());
    level.runtime.RemoveSystem(monitor);
}

}  // namespace
}  // namespace tower
