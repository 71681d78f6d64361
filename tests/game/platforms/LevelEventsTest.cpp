/*
 * Checks the level events that the finish and its truck report, and that the set of events belongs
 * to the current runtime. Heard subscribes to both events after the kit is built. The tests then
 * cause a contact or start the truck, and compare what was heard and when.
 */
#include "game/platforms/LevelEvents.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "tests/game/platforms/FinishKit.h"

namespace {

using finish_kit::Kit;
using game::LevelEvents;
using game::LevelOutcome;

// What a watcher of the level events heard, in order.
struct Heard {
    std::vector<LevelOutcome> outcomes;
    int truckLeft = 0;
    // Declared last, so it is destroyed before the fields that the callbacks write to.
    engine::SubscriptionScope scope;

    Heard() {
        LevelEvents& events = LevelEvents::Get();
        scope.Add(events.ended.Add(engine::Delegate<void(const LevelOutcome&)>::Lambda(
            this, [this](const LevelOutcome& o) { outcomes.push_back(o); })));
        scope.Add(
            events.truckLeft.Add(engine::Delegate<void()>::Lambda(this, [this] { ++truckLeft; })));
    }
};

TEST(LevelEvents, OneSetPerRuntime) {
    LevelEvents* first = nullptr;
    {
        engine::Runtime runtime;
        first = &LevelEvents::Get();
        EXPECT_EQ(&LevelEvents::Get(), first);
        EXPECT_EQ(runtime.Assets().Find<LevelEvents>("level_events"), first);
    }
    engine::Runtime next;
    // Find only looks and does not create, so null shows that the earlier runtime's set did not
    // carry over.
    EXPECT_EQ(next.Assets().Find<LevelEvents>("level_events"), nullptr);
}

TEST(LevelEvents, TheFinishTellsTheWinWithTheCountItWasReachedWithOnce) {
    Kit kit;
    kit.BuildAndRun();
    Heard heard;
    kit.element->Evaluate(37);
    // The second contact must neither add an outcome nor change the recorded count of 37.
    kit.element->Evaluate(5);
    ASSERT_EQ(heard.outcomes.size(), 1u);
    EXPECT_TRUE(heard.outcomes[0].won);
    EXPECT_EQ(heard.outcomes[0].count, 37);
}

TEST(LevelEvents, TheTruckTellsWhenItDrivesOffNotWhenItStarts) {
    Kit kit;
    kit.BuildAndRun();
    Heard heard;
    kit.truck->MoveForward();
    // Nine frames make 0.9, still inside the start delay of 1.0; two more bring it to 1.1, and the
    // truck has left.
    kit.runtime.RunFrames(9);
    EXPECT_EQ(heard.truckLeft, 0);
    kit.runtime.RunFrames(2);
    EXPECT_EQ(heard.truckLeft, 1);
    kit.runtime.RunFrames(20);
    EXPECT_EQ(heard.truckLeft, 1);
}

}  // namespace
