/*
 * Checks the static Input class against a scripted pointer and keyboard, frame by frame. A test
 * schedules events for a coming frame, runs it with Frame and then reads what the updater sampled.
 * InputTest covers positions, deltas and button edges; SwipeTest builds on it for the swipe
 * questions, whose answers depend on the last frame's movement, on the pointer being held and on a
 * threshold.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "framework/utilities/Input.h"
#include "tools/alloccount/AllocationCounter.h"

using engine::Vector2;
using tarnwick::Runtime::Utilities::Input;

namespace {

class InputTest : public testing::Test {
protected:
    explicit InputTest(engine::Vector2Int screen = {1080, 1920}) : source(screen) {
        runtime.AddSystem(system);
        Input::pointerPosition();  // makes the updater; it samples from the first frame on
    }
    // Runs one frame and returns its number.
    std::int64_t Frame() {
        runtime.Step(0.25f);
        return runtime.Time().frameNumber;
    }
    // Events must be scheduled under this number before Frame runs, since Frame moves the count
    // on.
    std::int64_t NextFrame() const { return runtime.Time().frameNumber + 1; }

    engine::Runtime runtime;
    engine::ScriptedInputSource source;
    engine::InputSystem system{&source};
};

TEST_F(InputTest, UpdaterIsOnePersistentVisibleObject) {
    // The fixture already asked for a position, so this query must reuse its updater; a new one
    // would make the root count 2.
    Input::pointerDelta();
    Frame();
    engine::Scene& persistent = runtime.GetScenes().PersistentScene();
    ASSERT_EQ(persistent.RootCount(), 1);
    engine::SceneObject& updater = persistent.Root(0);
    EXPECT_EQ(updater.Name(), "input");
    EXPECT_FALSE(updater.Hidden());
    EXPECT_NE(updater.FindComponent<Input::Engine>(), nullptr);
    EXPECT_EQ(Input::swipeThreshold(), Input::SWIPE_THRESHOLD);
    EXPECT_EQ(Input::pointerPosition(), Vector2(0.0f));
}

TEST_F(InputTest, PositionsAreViewportUnitsAroundTheCentre) {
    source.Press(NextFrame(), {0.5f, 0.5f});
    Frame();
    EXPECT_EQ(Input::pointerScreenPosition(), Vector2(540, 960));
    EXPECT_EQ(Input::pointerPosition(), Vector2(0.5f, 0.5f));
    // After a frame the last position has caught up with the current one, while the delta keeps
    // the movement of that frame.
    EXPECT_EQ(Input::lastPointerPosition(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(Input::pointerOffsetFromCenter(), Vector2(0.0f, 0.0f));
    source.Move(NextFrame(), {0.0f, 0.0f});
    Frame();
    // The offset runs from -1 to 1 across the screen: (0 - 0.5) * 2 = -1 at this corner.
    EXPECT_EQ(Input::pointerOffsetFromCenter(), Vector2(-1.0f, -1.0f));
    EXPECT_EQ(Input::pointerDelta(), Vector2(-0.5f, -0.5f));
}

TEST_F(InputTest, ViewportAndScreenConvertBothWays) {
    Frame();
    const Vector2 start(333.3f, 1234.5f);
    const Vector2 back = Input::ViewportPointToScreen(Input::ScreenPointToViewport(start));
    EXPECT_NEAR(back.x, start.x, 1e-3f);
    EXPECT_NEAR(back.y, start.y, 1e-3f);
    // A screen of size zero must give zero and not the result of a division by zero.
    source.SetScreenSize({0, 0});
    Frame();
    EXPECT_EQ(Input::ScreenPointToViewport(start), Vector2(0.0f));
}

// One frame of a scripted gesture and what the updater reports after it.
struct GestureFrame {
    enum Kind { None, Press, Move, Release } kind;
    Vector2 at;
    Vector2 delta, swipeDelta;
    bool pressedLastFrame;
};

TEST_F(InputTest, SwipeDeltaFollowsPressHoldAndRelease) {
    // The rows build on each other, as each delta is taken from the position before. The press
    // jumps from 0.8 to 0.2, a delta of -0.6 but no swipe, because the pointer was not yet held;
    // the next move gives 0.25 - 0.2 = 0.05 to both. A frame with no event brings the deltas back
    // to 0.
    const std::vector<GestureFrame> gesture = {
        {GestureFrame::Move, {0.8f, 0.5f}, {0.8f, 0.5f}, {0, 0}, false},
        {GestureFrame::Press, {0.2f, 0.5f}, {-0.6f, 0}, {0, 0}, true},
        {GestureFrame::Move, {0.25f, 0.5f}, {0.05f, 0}, {0.05f, 0}, true},
        {GestureFrame::None, {}, {0, 0}, {0, 0}, true},
        {GestureFrame::Move, {0.2f, 0.75f}, {-0.05f, 0.25f}, {-0.05f, 0.25f}, true},
        {GestureFrame::Move, {0.5f, 0.75f}, {0.3f, 0}, {0.3f, 0}, true},
        {GestureFrame::Release, {0.5f, 0.75f}, {0, 0}, {0, 0}, false},
    };
    for (std::size_t i = 0; i < gesture.size(); ++i) {
        const GestureFrame& g = gesture[i];
        const std::int64_t f = NextFrame();
        if (g.kind == GestureFrame::Press) source.Press(f, g.at);
        if (g.kind == GestureFrame::Move) source.Move(f, g.at);
        if (g.kind == GestureFrame::Release) source.Release(f, g.at);
        Frame();
        EXPECT_NEAR(Input::pointerDelta().x, g.delta.x, 1e-6f) << "frame " << i;
        EXPECT_NEAR(Input::pointerDelta().y, g.delta.y, 1e-6f) << "frame " << i;
        EXPECT_NEAR(Input::pointerSwipeDelta().x, g.swipeDelta.x, 1e-6f) << "frame " << i;
        EXPECT_NEAR(Input::pointerSwipeDelta().y, g.swipeDelta.y, 1e-6f) << "frame " << i;
        EXPECT_EQ(Input::pointerPressedLastFrame(), g.pressedLastFrame) << "frame " << i;
    }
}

TEST_F(InputTest, ButtonAndKeyEdgesPassThrough) {
    source.Press(NextFrame(), {0.1f, 0.1f});
    source.PressKey(NextFrame(), engine::Keys::Space);
    Frame();
    EXPECT_TRUE(Input::PointerPressed() && Input::PointerPressing() && !Input::PointerUp());
    EXPECT_TRUE(Input::GetKeyDown(engine::Keys::Space) && Input::GetKey(engine::Keys::Space));
    Frame();
    // The press edge lasts one frame, while the held state lasts until the release.
    EXPECT_TRUE(!Input::PointerPressed() && Input::PointerPressing());
    EXPECT_TRUE(!Input::GetKeyDown(engine::Keys::Space) && Input::GetKey(engine::Keys::Space));
    source.Release(NextFrame(), {0.1f, 0.1f});
    source.ReleaseKey(NextFrame(), engine::Keys::Space);
    Frame();
    EXPECT_TRUE(Input::PointerUp() && !Input::PointerPressing());
    EXPECT_TRUE(Input::GetKeyUp(engine::Keys::Space) && !Input::GetKey(engine::Keys::Space));
}

// Swipes on a screen whose pixel steps are exact in binary, so that a movement can equal a
// threshold exactly.
class SwipeTest : public InputTest {
protected:
    SwipeTest() : InputTest({1024, 2048}) {}

    // Holds the pointer, then moves it by `by` in one frame.
    void HeldMove(Vector2 by) {
        source.Press(NextFrame(), {0.5f, 0.5f});
        // The press needs a frame of its own, as movement in the frame of the press is no swipe.
        Frame();
        source.Move(NextFrame(), Vector2(0.5f) + by);
        Frame();
    }
};

// One movement with the six answers expected for it. The name becomes part of the test's name,
// where GoogleTest accepts letters, digits and underscores.
struct SwipeCase {
    const char* name;
    Vector2 move;
    float threshold;  // -1: the default threshold
    bool horizontal, vertical, up, bottom, left, right;
};

// SwipeTest is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SwipeTable : public SwipeTest, public testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTable, AnswersEachTest) {
    const SwipeCase& c = GetParam();
    HeldMove(c.move);
    // These calls leave the argument out so that the default threshold is used; -1 itself can
    // therefore not be tried as a threshold in this table.
    if (c.threshold == -1) {
        EXPECT_EQ(Input::HorizontalSwipe(), c.horizontal);
        EXPECT_EQ(Input::VerticalSwipe(), c.vertical);
        EXPECT_EQ(Input::UpSwipe(), c.up);
        EXPECT_EQ(Input::BottomSwipe(), c.bottom);
        EXPECT_EQ(Input::LeftSwipe(), c.left);
        EXPECT_EQ(Input::RightSwipe(), c.right);
    } else {
        EXPECT_EQ(Input::HorizontalSwipe(c.threshold), c.horizontal);
        EXPECT_EQ(Input::VerticalSwipe(c.threshold), c.vertical);
        EXPECT_EQ(Input::UpSwipe(c.threshold), c.up);
        EXPECT_EQ(Input::BottomSwipe(c.threshold), c.bottom);
        EXPECT_EQ(Input::LeftSwipe(c.threshold), c.left);
        EXPECT_EQ(Input::RightSwipe(c.threshold), c.right);
    }
}

constexpr float kStep = 1.0f / 64.0f;  // 16 pixels on a 1024-wide screen

// Positive y is up, and a swipe must exceed the threshold: 1/64 against 1/64 is none, while 2/64
// is one. A threshold of 5 counts as 1, which a movement of 0.25 does not reach.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwipeTable,
    testing::Values(
        SwipeCase{"RightPastDefault", {0.02f, 0}, -1, true, false, false, false, false, true},
        SwipeCase{"Left", {-0.02f, 0}, -1, true, false, false, false, true, false},
        SwipeCase{"Up", {0, 0.02f}, -1, false, true, true, false, false, false},
        SwipeCase{"Down", {0, -0.02f}, -1, false, true, false, true, false, false},
        SwipeCase{"EqualIsNoSwipe", {kStep, 0}, kStep, false, false, false, false, false, false},
        SwipeCase{"JustAbove", {2 * kStep, 0}, kStep, true, false, false, false, false, true},
        SwipeCase{
            "HugeThresholdClampsToOne", {0.25f, 0}, 5, false, false, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwipeTest, NegativeThresholdClampsToZeroButSignsUseItRaw) {
    HeldMove({-kStep, 0});
    // Length test against 0, sign test against −0.25: −1/64 is above it.
    EXPECT_TRUE(Input::HorizontalSwipe(-0.25f));
    EXPECT_TRUE(Input::RightSwipe(-0.25f));
    EXPECT_FALSE(Input::LeftSwipe(-0.25f));
}

TEST_F(SwipeTest, SwipeWeighsTheAxisAndClampsTheThreshold) {
    HeldMove({0.25f, 0.125f});
    // Taken raw, the 5 would refuse this movement, so the pass shows the clamp to 1.
    EXPECT_TRUE(Input::Swipe({8, 0, 0}, 5));       // length 2 against 1
    EXPECT_FALSE(Input::Swipe({2, 0, 0}, 5));      // length 0.5 against 1
    EXPECT_TRUE(Input::Swipe({0, 1, 100}, 0.1f));  // z plays no part
    // The weighed length is 1 * 0.125, equal to the threshold, and equal is not enough.
    EXPECT_FALSE(Input::Swipe({0, 1, 100}, 0.125f));
}

TEST_F(SwipeTest, NoSwipeWithoutAHeldPointer) {
    source.Move(NextFrame(), {0.9f, 0.9f});
    Frame();
    EXPECT_FALSE(Input::pointerPressedLastFrame());
    // The last call has a threshold of 0, which this movement would pass if the pointer were held.
    EXPECT_FALSE(Input::HorizontalSwipe() || Input::VerticalSwipe() || Input::RightSwipe() ||
                 Input::UpSwipe() || Input::Swipe({1, 1, 0}, 0));
    HeldMove({0, 0});
    // This frame moves from (0.5, 0.5) to (0, 0), but the pointer is no longer held at its end, so
    // the movement does not count.
    source.Release(NextFrame(), {0.0f, 0.0f});
    Frame();
    EXPECT_FALSE(Input::HorizontalSwipe() || Input::LeftSwipe() || Input::Swipe({1, 1, 0}, 0));
}

TEST_F(SwipeTest, DefaultThresholdIsWritable) {
    HeldMove({2 * kStep, 0});
    Input::SetSwipeThreshold(0.5f);
    EXPECT_FALSE(Input::HorizontalSwipe());
    // The threshold is read when the question is asked, so the answer changes within the same
    // frame: 2/64 is below 0.5 and above the default.
    Input::SetSwipeThreshold(Input::SWIPE_THRESHOLD);
    EXPECT_TRUE(Input::HorizontalSwipe());
}

TEST_F(InputTest, SteadyFramesAllocateNothing) {
    source.Press(NextFrame(), {0.5f, 0.5f});
    // The moves are scheduled before the count starts, one for each of 20 frames. The two frames
    // run first take the press and the first move, so the 15 measured ones each have movement to
    // handle.
    for (int i = 0; i < 20; ++i) source.Move(NextFrame() + 1 + i, {0.5f + 0.01f * i, 0.5f});
    Frame();
    Frame();
    const std::size_t before = alloccount::Allocations();
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_EQ(alloccount::Allocations() - before, 0u);
}

}  // namespace
