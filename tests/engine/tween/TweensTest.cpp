/*
 * Drives tweens by stepping a Runtime frame by frame and compares the values they write with the
 * ones worked out by hand. Starting a tween returns a handle for its ease, looping and completion;
 * the values then change only while frames run. Tests that wait for an end mostly run a frame or
 * more beyond the exact count, so rounding in the summed frame times cannot leave a tween just
 * short.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Curve.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Tweens;
using engine::Vector3;

class TweensTest : public ::testing::Test {
protected:
    // 60 frames a second: a 0.5 s tween is 30 frames.
    Vector3 Scale() const { return box.GetTransform().LocalScale(); }

    // Must stay above box: members are initialized in the order they are declared, and the object
    // is created in a running engine.
    engine::Runtime runtime;
    engine::SceneObject& box = engine::SceneObject::Create("box");
};

TEST_F(TweensTest, ScaleAndValueTweensEndExactlyOnTheirTargets) {
    float value = 0.0f;
    int completions = 0;
    Tweens::Scale(box, {2, 3, 4}, 0.5f).SetOnComplete([&] { ++completions; });
    Tweens::Value(&box, 10.0f, -5.0f, 0.5f, [&](float v) { value = v; });
    // 15 frames are 0.25 s, half of the tween, so the scale must lie strictly between start and
    // target.
    runtime.RunFrames(15);
    EXPECT_GT(Scale().x, 1.0f);
    EXPECT_LT(Scale().x, 2.0f);
    EXPECT_TRUE(Tweens::IsTweening(box));
    // 31 frames in total, one more than the 30 the tween takes. The comparisons below are exact,
    // so the last step has to write the target itself and not a rounded neighbour.
    runtime.RunFrames(16);
    EXPECT_EQ(Scale(), Vector3(2, 3, 4));
    EXPECT_EQ(value, -5.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tweens::IsTweening(box));
    runtime.RunFrames(5);
    EXPECT_EQ(completions, 1) << "completion runs once";
}

TEST_F(TweensTest, DefaultEaseIsOutQuadAndAHandleCanChooseAnother) {
    float outQuad = 0.0f, linear = 0.0f;
    Tweens::Value(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { outQuad = v; });
    Tweens::Value(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) {
        linear = v;
    }).SetEase(engine::Ease::Linear);
    runtime.RunFrames(30);
    // Halfway, out-quad gives 1 - (1 - 0.5)² = 0.75, while linear gives 0.5.
    EXPECT_NEAR(outQuad, 0.75f, 1e-4f);
    EXPECT_NEAR(linear, 0.5f, 1e-4f);
}

TEST_F(TweensTest, CurveEasingMapsElapsedTimeThroughTheCurve) {
    // Up to 1 at the middle and back to 0: the tween ends where it started.
    const engine::Curve bump({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    float value = -1.0f;
    bool completed = false;
    Tweens::Value(nullptr, 100.0f, 200.0f, 1.0f, [&](float v) { value = v; })
        .SetEase(bump)
        .SetOnComplete([&] { completed = true; });
    runtime.RunFrames(15);
    // The curve's output takes the place of the eased fraction: value = 100 + 100 * curve(0.25).
    EXPECT_NEAR(value, 100.0f + 100.0f * bump.Evaluate(0.25f), 0.05f);
    runtime.RunFrames(15);
    EXPECT_NEAR(value, 200.0f, 0.05f);
    runtime.RunFrames(31);
    EXPECT_TRUE(completed);
    // The curve ends at 0, so the last value is 100 + 100 * 0.
    EXPECT_EQ(value, 100.0f) << "the curve's end, not the tween's end value";
}

TEST_F(TweensTest, CurveAboveOneOvershoots) {
    const engine::Curve overshoot = engine::Curve::Linear(0, 0, 1, 1.5f);
    Tweens::Scale(box, {3, 3, 3}, 0.5f).SetEase(overshoot);
    runtime.RunFrames(40);
    // The fraction is not clamped to 1: from scale 1 toward 3 the distance is 2, and 1.5 times
    // that ends at 4, beyond the target.
    EXPECT_FLOAT_EQ(Scale().x, 1.0f + 2.0f * 1.5f);
}

TEST_F(TweensTest, PingPongGoesBackAndForthAndNeverCompletes) {
    bool completed = false;
    float value = 0.0f;
    auto handle = Tweens::Value(&box, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; })
                      .SetEase(engine::Ease::Linear)
                      .SetLoopPingPong()
                      .SetOnComplete([&] { completed = true; });
    runtime.RunFrames(30);
    EXPECT_NEAR(value, 1.0f, 1e-3f) << "there";
    runtime.RunFrames(15);
    EXPECT_NEAR(value, 0.5f, 1e-3f) << "on the way back";
    runtime.RunFrames(15);
    EXPECT_NEAR(value, 0.0f, 1e-3f) << "back";
    // A round trip takes 60 frames, so this is ten more of them, enough for a completion to show
    // if there were one.
    runtime.RunFrames(600);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(handle.IsActive());
}

TEST_F(TweensTest, CancelLeavesEveryValueWhereItIsWithoutCompletion) {
    float value = 0.0f;
    bool completed = false;
    Tweens::Scale(box, {5, 5, 5}, 1.0f).SetOnComplete([&] { completed = true; });
    Tweens::Value(&box, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    auto& other = engine::SceneObject::Create("other");
    Tweens::Scale(other, {2, 2, 2}, 1.0f);
    runtime.RunFrames(20);
    const Vector3 scaleAtCancel = Scale();
    const float valueAtCancel = value;
    // Returns how many tweens it ended: the scale and the value tween both belong to box, the one
    // on the other object is not counted.
    EXPECT_EQ(Tweens::Cancel(box), 2);
    runtime.RunFrames(100);
    EXPECT_EQ(Scale(), scaleAtCancel);
    EXPECT_EQ(value, valueAtCancel);
    EXPECT_FALSE(completed);
    EXPECT_EQ(other.GetTransform().LocalScale(), Vector3(2, 2, 2)) << "other targets go on";
    EXPECT_EQ(Tweens::Cancel(box), 0);
}

TEST_F(TweensTest, CompletionCanStartTheNextTween) {
    Vector3 scaleAtCompletion{0.0f};
    // The callback starts a tween on the object whose tween is just ending, so the system has to
    // cope with its list growing during an update.
    Tweens::Scale(box, {2, 2, 2}, 0.25f).SetOnComplete([&] {
        scaleAtCompletion = Scale();
        Tweens::Scale(box, {1, 1, 1}, 0.25f);
    });
    runtime.RunFrames(20);
    EXPECT_EQ(scaleAtCompletion, Vector3(2, 2, 2)) << "the end value is written first";
    // The first tween takes 15 of the 20 frames, so the one being tweened here is the second.
    EXPECT_TRUE(Tweens::IsTweening(box));
    runtime.RunFrames(20);
    EXPECT_EQ(Scale(), Vector3(1, 1, 1));
}

TEST_F(TweensTest, DestroyedTargetEndsItsTweensSilently) {
    bool completed = false;
    Tweens::Scale(box, {2, 2, 2}, 0.5f).SetOnComplete([&] { completed = true; });
    runtime.RunFrames(5);
    engine::Destroy(box);
    runtime.RunFrames(60);
    EXPECT_FALSE(completed);
    // The count shows that the tween was really removed and does not linger without a target.
    EXPECT_EQ(Tweens::System().ActiveCount(), 0);
}

TEST_F(TweensTest, TweensFollowScaledTime) {
    float value = 0.0f;
    Tweens::Value(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) {
        value = v;
    }).SetEase(engine::Ease::Linear);
    runtime.SetClockRate(0.0f);
    runtime.RunFrames(60);
    EXPECT_EQ(value, 0.0f);
    runtime.SetClockRate(0.5f);
    // 60 frames at half rate add 0.5 s. The 60 frames at rate 0 before them added nothing, or the
    // value would be larger.
    runtime.RunFrames(60);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweensTest, ZeroOrNegativeDurationJumpsToTheEndAtTheNextUpdate) {
    Tweens::Scale(box, {0.5f, 0.5f, 0.5f}, -1.0f);
    // The call itself writes nothing, even with no time to wait; the value changes in the next
    // frame.
    EXPECT_EQ(Scale(), Vector3(1, 1, 1));
    runtime.RunFrames(1);
    EXPECT_EQ(Scale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_FALSE(Tweens::IsTweening(box));
}

TEST_F(TweensTest, TweensSurviveSceneLoadsOnAHiddenPersistentHolder) {
    runtime.GetScenes().Register("next", [](engine::Scene&) {});
    float value = 0.0f;
    Tweens::Value(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    runtime.GetScenes().Load("next");
    runtime.RunFrames(61);
    EXPECT_EQ(value, 1.0f);
    auto roots = runtime.GetScenes().PersistentScene().RootObjects();
    // Just the holder is a persistent root; it is what keeps the tween going when the scene it was
    // started in is replaced.
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->Name(), "tweens");
    EXPECT_TRUE(roots[0]->Hidden());
}

TEST_F(TweensTest, HandleOfAnEndedTweenDoesNothing) {
    auto handle = Tweens::Scale(box, {2, 2, 2}, 0.0f);
    runtime.RunFrames(1);
    EXPECT_FALSE(handle.IsActive());
    // Each call on the ended handle must still return a handle for the chain, and none may revive
    // the tween or move the scale away from its target.
    handle.SetLoopPingPong().SetEase(engine::Ease::InBack).Cancel();
    EXPECT_EQ(Scale(), Vector3(2, 2, 2));
    engine::TweenHandle empty;
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweensTest, ThrowingValueCallbackIsAnErrorLineAndTheLoopGoesOn) {
    engine::ScopedLogCapture log;
    Tweens::Value(nullptr, 0.0f, 1.0f, 0.1f, [](float) { throw std::runtime_error("boom"); });
    // Started after the throwing tween, so it reaches its target only if the update goes on past
    // the exception. It needs 6 of the 10 frames.
    Tweens::Scale(box, {2, 2, 2}, 0.1f);
    runtime.RunFrames(10);
    EXPECT_EQ(Scale(), Vector3(2, 2, 2));
    EXPECT_FALSE(log->Texts(engine::LogLevel::Error).empty());
}

}  // namespace
