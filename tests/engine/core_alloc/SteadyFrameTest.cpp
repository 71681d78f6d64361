/*
 * Builds 500 scene objects that take frame, late-frame and physics callbacks while running three
 * endless routines, then checks that 120 further frames leave the allocation counter unmoved.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "tools/alloccount/AllocationCounter.h"

namespace {

class Busy final : public engine::Component {
public:
    float total = 0.0f;
    void OnStart() override {
        StartRoutine(EveryFrame());
        StartRoutine(EveryHalfSecond());
        StartRoutine(EveryPhysicsStep());
    }
    void OnFrame(float dt) override { total += dt; }
    void OnLateFrame(float dt) override { total -= dt; }
    void OnPhysicsStep(float dt) override { total += dt; }

private:
    engine::Routine EveryFrame() {
        // The loop never finishes, so its coroutine is created once, from OnStart, and later
        // frames only resume it.
        for (;;) co_await engine::NextFrame();
    }
    engine::Routine EveryHalfSecond() {
        for (;;) co_await engine::Seconds(0.5f);
    }
    engine::Routine EveryPhysicsStep() {
        for (;;) co_await engine::NextPhysicsStep();
    }
};

TEST(SteadyFrame, AllocatesNothing) {
    engine::Runtime runtime;
    for (int i = 0; i < 500; ++i) engine::SceneObject::Create("busy").Attach<Busy>();
    runtime.RunFrames(5);  // starts done, queues at their size
    // The counter runs on from program start, so only its difference over the next frames means
    // anything.
    std::size_t before = alloccount::Allocations();
    runtime.RunFrames(120);
    EXPECT_EQ(alloccount::Allocations() - before, 0u);
}

}  // namespace
