/*
 * Tweens the offset, opacity and scale of a UI element and checks how they end, stop or outlive
 * one another. The tweens act on components, while Cancel on the owning object reaches them too.
 * As values move only when the runtime runs frames, each test starts its tweens, steps the frames
 * and then reads the components.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Curve.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/OpacityGroup.h"

namespace {

using engine::Tweens;
using engine::Vector2;

class UiTweensTest : public ::testing::Test {
protected:
    // A start away from zero, so a move that ignored the current offset would give a different
    // result.
    UiTweensTest() { rect.SetAnchorOffset({20, 30}); }

    engine::Runtime runtime;
    engine::SceneObject& panel = engine::SceneObject::Create("panel");
    engine::LayoutRect& rect = panel.Attach<engine::LayoutRect>();
    engine::OpacityGroup& group = panel.Attach<engine::OpacityGroup>();
};

TEST_F(UiTweensTest, MoveReachesTheOffsetAndTwoMovesAddUp) {
    Tweens::Move(rect, rect.AnchorOffset() + Vector2(0, 100), 0.5f);
    runtime.RunFrames(31);
    EXPECT_EQ(rect.AnchorOffset(), Vector2(20, 130));
    // The target is absolute and worked out at the call, so the first move has to be finished: 130
    // + 100 = 230.
    Tweens::Move(rect, rect.AnchorOffset() + Vector2(0, 100), 0.5f);
    runtime.RunFrames(31);
    EXPECT_EQ(rect.AnchorOffset(), Vector2(20, 230));
}

TEST_F(UiTweensTest, AlphaFadesByItsCurve) {
    group.SetAlpha(0.0f);
    // The straight curve replaces the default ease, which would already stand at 0.75 halfway.
    Tweens::Alpha(group, 1.0f, 1.0f).SetEase(engine::Curve::Linear(0, 0, 1, 1));
    runtime.RunFrames(30);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-3f);
    runtime.RunFrames(31);
    EXPECT_EQ(group.Alpha(), 1.0f);
}

TEST_F(UiTweensTest, CancelOnTheElementStopsMoveFadeAndScaleWhereTheyAre) {
    Tweens::Move(rect, {500, 500}, 1.0f);
    Tweens::Alpha(group, 0.0f, 1.0f);
    // A ping-pong tween does not end by itself, so if Cancel missed it the scale would keep moving
    // through the 60 frames below.
    Tweens::Scale(rect, {0, 0, 0}, 1.0f).SetLoopPingPong();
    runtime.RunFrames(20);
    const Vector2 position = rect.AnchorOffset();
    const float alpha = group.Alpha();
    const engine::Vector3 scale = rect.Scale();
    // Move and scale were started on the rect and the fade on the group; the count of 3 shows that
    // both components are traced back to their object.
    EXPECT_EQ(Tweens::Cancel(panel), 3);
    runtime.RunFrames(60);
    EXPECT_EQ(rect.AnchorOffset(), position);
    EXPECT_EQ(group.Alpha(), alpha);
    EXPECT_EQ(rect.Scale(), scale);
}

TEST_F(UiTweensTest, DestroyedComponentEndsItsTweenWhileItsObjectLivesOn) {
    bool completed = false;
    Tweens::Alpha(group, 0.0f, 0.5f).SetOnComplete([&] { completed = true; });
    Tweens::Move(rect, {0, 0}, 0.5f);
    runtime.RunFrames(5);
    // Removes one component and leaves the object and its rect, so the fade must end without
    // completing while the move runs to its target.
    engine::Destroy(group);
    runtime.RunFrames(60);
    EXPECT_FALSE(completed);
    EXPECT_EQ(rect.AnchorOffset(), Vector2(0, 0)) << "the other tween finished";
}

}  // namespace
