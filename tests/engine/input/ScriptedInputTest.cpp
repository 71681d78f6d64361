/*
 * Plays scripted pointer and key steps through an InputSystem that a Runtime drives, and checks
 * what the system reports after each frame. Steps are filed under a frame number, counted from 1,
 * and take effect when the runtime reaches that frame. The tests therefore script first, advance
 * with RunFrames and then read the input. They cover the edges and the held state, the change from
 * viewport fractions to pixels, late and unordered steps, and the size of a long-running script.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"

namespace {

class ScriptedInputTest : public ::testing::Test {
protected:
    // The input system takes the script's address, so script must stay declared before input:
    // members are built in that order and destroyed in reverse.
    ScriptedInputTest() : input(&script) { runtime.AddSystem(input); }

    engine::Runtime runtime;
    engine::ScriptedInputSource script{{1080, 1920}};
    engine::InputSystem input;
};

// down and up mark single frames; held starts with the press frame and is already false on the
// release frame.
struct PointerFrame {
    bool down, held, up;
};

TEST_F(ScriptedInputTest, PressIsReportedOnItsFrameOnlyThenHeldUntilRelease) {
    script.Press(2, {0.5f, 0.5f});
    script.Release(5, {0.5f, 0.5f});
    const PointerFrame expected[] = {
        {false, false, false},  // frame 1
        {true, true, false},    // 2: press
        {false, true, false},   // 3
        {false, true, false},   // 4
        {false, false, true},   // 5: release
        {false, false, false},  // 6
    };
    for (int i = 0; i < 6; ++i) {
        runtime.RunFrames(1);
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_EQ(input.PointerDown(), expected[i].down);
        EXPECT_EQ(input.PointerHeld(), expected[i].held);
        EXPECT_EQ(input.PointerUp(), expected[i].up);
    }
}

TEST_F(ScriptedInputTest, ViewportPositionsBecomePixelsFromTheBottomLeft) {
    script.Press(1, {0.5f, 0.5f});
    script.Move(2, {0.25f, 0.75f});
    script.Release(3, {1.0f, 0.0f});
    runtime.RunFrames(1);
    // Fractions scale by the 1080 x 1920 screen with no flip: 0.5 gives 540 and 960, and below
    // 0.25 and 0.75 give 270 and 1440.
    EXPECT_EQ(input.PointerPosition(), engine::Vector2(540, 960));
    EXPECT_EQ(input.ScreenSize(), engine::Vector2Int(1080, 1920));
    runtime.RunFrames(1);
    EXPECT_EQ(input.PointerPosition(), engine::Vector2(270, 1440));
    EXPECT_TRUE(input.PointerHeld());
    runtime.RunFrames(1);
    EXPECT_EQ(input.PointerPosition(), engine::Vector2(1080, 0));
    runtime.RunFrames(1);
    EXPECT_EQ(input.PointerPosition(), engine::Vector2(1080, 0)) << "the pointer stays put";
}

TEST_F(ScriptedInputTest, PressAndReleaseOnOneFrameReportBothEdges) {
    script.Press(1, {0.1f, 0.1f});
    script.Release(1, {0.1f, 0.1f});
    runtime.RunFrames(1);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerUp());
    // Held tells the state after both steps, while the two edges still show that a tap took place.
    EXPECT_FALSE(input.PointerHeld());
}

TEST_F(ScriptedInputTest, StepScriptedForAPastFrameAppliesAtTheNextSample) {
    runtime.RunFrames(3);
    // Three frames have run, so frame 1 is gone; the press lands on frame 4 instead of being
    // dropped.
    script.Press(1, {0.5f, 0.5f});
    runtime.RunFrames(1);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_FALSE(script.HasPendingSteps());
}

TEST_F(ScriptedInputTest, StepsScriptedOutOfOrderRunInFrameOrder) {
    script.Release(3, {0.2f, 0.2f});
    script.Press(2, {0.1f, 0.1f});
    runtime.RunFrames(2);
    EXPECT_TRUE(input.PointerDown());
    runtime.RunFrames(1);
    EXPECT_TRUE(input.PointerUp());
    // The release was scripted first but plays last, so its position stands: 0.2 of 1080 is 216
    // and 0.2 of 1920 is 384.
    EXPECT_EQ(input.PointerPosition(), engine::Vector2(216, 384));
}

// A bot scripts as it plays, a few steps ahead, for thousands of levels: the steps it has played
// must not pile up, and the ones still waiting must keep their order.
TEST_F(ScriptedInputTest, AppliedStepsAreDroppedSoALongRunHoldsOnlyAShortScript) {
    std::size_t most = 0;
    int presses = 0;
    for (int frame = 1; frame <= 10'000; ++frame) {
        // Always three frames ahead: a press, a move and a release.
        script.Press(frame + 3, {0.5f, 0.5f});
        script.Move(frame + 3, {0.6f, 0.5f});
        script.Release(frame + 3, {0.6f, 0.5f});
        runtime.RunFrames(1);
        if (input.PointerDown()) ++presses;
        most = std::max(most, script.StepsHeld());
    }
    // The first press is filed for frame 4 and the last frame played is 10,000, which makes 9,997
    // presses.
    EXPECT_EQ(presses, 10'000 - 3);
    // After a frame, three steps for each of the next three frames wait, nine in all. The bound
    // leaves room for some applied steps to linger, but not for the 30,000 scripted.
    EXPECT_LE(most, 24u) << "the script keeps the steps it has applied";
    EXPECT_TRUE(script.HasPendingSteps());
}

TEST_F(ScriptedInputTest, KeysGoDownHoldAndGoUp) {
    script.PressKey(1, engine::Keys::Space);
    script.ReleaseKey(3, engine::Keys::Space);
    runtime.RunFrames(1);
    EXPECT_TRUE(input.KeyDown(engine::Keys::Space));
    EXPECT_TRUE(input.KeyHeld(engine::Keys::Space));
    EXPECT_FALSE(input.KeyHeld(engine::Keys::Escape));
    runtime.RunFrames(1);
    EXPECT_FALSE(input.KeyDown(engine::Keys::Space));
    EXPECT_TRUE(input.KeyHeld(engine::Keys::Space));
    runtime.RunFrames(1);
    EXPECT_TRUE(input.KeyUp(engine::Keys::Space));
    // On the release frame KeyUp is true and KeyHeld already false, as with the pointer.
    EXPECT_FALSE(input.KeyHeld(engine::Keys::Space));
    runtime.RunFrames(1);
    EXPECT_FALSE(input.KeyUp(engine::Keys::Space));
}

TEST_F(ScriptedInputTest, OneInputSystemAtATimeReachableAsCurrent) {
    EXPECT_EQ(engine::InputSystem::Current(), &input);
    // The fixture's input is still alive, so constructing another must throw.
    EXPECT_THROW(engine::InputSystem second, std::logic_error);
}

}  // namespace
