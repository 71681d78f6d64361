/*
 * Drives a UITweener through moves, scales, fades, cancels and resets, and checks the state left
 * on another object, the panel it targets. The fixture builds the pair; the tests fill in the
 * tweener's data, start a tween and run enough frames to end it or to catch it partway. The first
 * frame matters: it captures the start that moves and resets rely on, so most tests run one before
 * they begin.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Curve.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/OpacityGroup.h"
#include "framework/ui/UITweener.h"

using engine::Tweens;
using engine::Vector2;
using engine::Vector3;
using tarnwick::Runtime::UI::UITweener;

namespace {

// A panel at (20, 30) with an opacity group at 0.8 and a tweener on another object aiming at it.
class UITweenerTest : public testing::Test {
protected:
    UITweenerTest() {
        rect.SetAnchorOffset({20, 30});
        group.SetAlpha(0.8f);
        // The scope holds activation back until the constructor ends, so the target and the
        // listeners are in place first; otherwise the first "activated" would not reach the
        // journal.
        engine::BuildScope scope;
        tweener = &engine::SceneObject::Create("tweener").Attach<UITweener>();
        tweener->_target = rect;
        tweener->_duration = 0.5f;
        tweener->_events.onActivated.Add([this] { journal.push_back("activated"); });
        tweener->_events.onDeactivated.Add([this] { journal.push_back("deactivated"); });
    }

    // Before the runtime: its shutdown deactivates the tweener, which writes here.
    std::vector<std::string> journal;
    engine::Runtime runtime;
    engine::SceneObject& panel = engine::SceneObject::Create("panel");
    engine::LayoutRect& rect = panel.Attach<engine::LayoutRect>();
    engine::OpacityGroup& group = panel.Attach<engine::OpacityGroup>();
    UITweener* tweener = nullptr;
};

TEST_F(UITweenerTest, MovesAddUpFromWhereTheElementIsAndResetUndoesThem) {
    runtime.RunFrames(1);
    tweener->_data.offset = {0, 100};
    tweener->Move();
    runtime.RunFrames(31);
    EXPECT_EQ(rect.AnchorOffset(), Vector2(20, 130));
    tweener->Move();
    runtime.RunFrames(31);
    // The second move starts from 130, not from the captured 30, so the two offsets add up.
    EXPECT_EQ(rect.AnchorOffset(), Vector2(20, 230));
    tweener->ResetTween();
    EXPECT_EQ(rect.AnchorOffset(), Vector2(20, 30));
    EXPECT_EQ(group.Alpha(), 0.8f);
}

TEST_F(UITweenerTest, MoveScaleAndResetWaitForTheFirstFrameButAlphaDoesNot) {
    tweener->_data.offset = {0, 100};
    tweener->_data.scale = {2, 2};
    tweener->_data.alpha = 0.0f;
    EXPECT_FALSE(tweener->Initialized());
    tweener->Move();
    tweener->Scale();
    rect.SetAnchorOffset({5, 5});
    tweener->ResetTween();
    EXPECT_EQ(rect.AnchorOffset(), Vector2(5, 5)) << "nothing captured to reset to yet";
    tweener->Alpha();
    runtime.RunFrames(40);
    // The early Move was dropped, not put off: 40 frames later the position is still the (5, 5)
    // set by hand.
    EXPECT_EQ(rect.AnchorOffset(), Vector2(5, 5));
    EXPECT_EQ(rect.Scale(), Vector3(1, 1, 1));
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_TRUE(tweener->Initialized());
}

TEST_F(UITweenerTest, CancelAndResetDuringAMoveLeavesTheStartAndNoTween) {
    runtime.RunFrames(1);
    tweener->_data.offset = {300, 0};
    tweener->Move();
    runtime.RunFrames(10);
    ASSERT_NE(rect.AnchorOffset(), Vector2(20, 30));
    tweener->CancelAndReset();
    EXPECT_FALSE(Tweens::IsTweening(panel));
    // A tween that survived the cancel would write to the panel during these frames and move it
    // off its start.
    runtime.RunFrames(40);
    EXPECT_EQ(rect.AnchorOffset(), Vector2(20, 30));
}

TEST_F(UITweenerTest, ScaleAndResetWorkWithAZeroDepth) {
    runtime.RunFrames(1);
    tweener->_data.scale = {3, 0.5f};
    tweener->Scale();
    runtime.RunFrames(31);
    // The scale data has just x and y, so z becomes 0, and it stays 0 after the reset brings x and
    // y back.
    EXPECT_EQ(rect.Scale(), Vector3(3, 0.5f, 0));
    tweener->ResetTween();
    EXPECT_EQ(rect.Scale(), Vector3(1, 1, 0));
}

TEST_F(UITweenerTest, APingPongScaleNeverCompletesAndCancelStopsItWhereItIs) {
    runtime.RunFrames(1);
    tweener->_loopPingPong = true;
    tweener->_data.scale = {2, 2};
    tweener->Scale();
    runtime.RunFrames(600);
    EXPECT_TRUE(Tweens::IsTweening(panel));
    // The extra frames stop the scale partway through a swing, so that the strict bounds of 1 and
    // 2 below hold.
    runtime.RunFrames(7);
    tweener->Cancel();
    const Vector3 held = rect.Scale();
    runtime.RunFrames(30);
    EXPECT_FALSE(Tweens::IsTweening(panel));
    EXPECT_EQ(rect.Scale(), held);
    EXPECT_GT(held.x, 1.0f);
    EXPECT_LT(held.x, 2.0f);
}

TEST_F(UITweenerTest, ACurveShapesTheTween) {
    runtime.RunFrames(1);
    tweener->_data.offset = {0, 100};
    tweener->_data.useCurve = true;
    // The curve ends at 0.5 instead of 1, so the move stops at half the offset: 30 + 100 * 0.5 =
    // 80.
    tweener->_data.curve = engine::Curve::Linear(0, 0, 1, 0.5f);
    tweener->Move();
    runtime.RunFrames(31);
    EXPECT_EQ(rect.AnchorOffset(), Vector2(20, 80));
}

TEST_F(UITweenerTest, AlphaFadesTheTargetsGroupAndNeedsOne) {
    runtime.RunFrames(1);
    // Alpha is a target value and not an offset: the group goes from 0.8 to 0.2.
    tweener->_data.alpha = 0.2f;
    tweener->Alpha();
    runtime.RunFrames(31);
    EXPECT_EQ(group.Alpha(), 0.2f);
    tweener->ResetTween();
    EXPECT_EQ(group.Alpha(), 0.8f);

    UITweener* other = nullptr;
    {
        engine::BuildScope scope;
        auto& bare = engine::SceneObject::Create("bare").Attach<engine::LayoutRect>();
        other = &engine::SceneObject::Create("other").Attach<UITweener>();
        other->_target = bare;
    }
    auto log = std::make_shared<engine::CapturingSink>();
    engine::Log::AddSink(log);
    // The bare target has no opacity group, so the call must log one warning, which names the
    // tweener's object and not the target.
    other->Alpha();
    engine::Log::RemoveSink(log);
    EXPECT_EQ(log->Texts(engine::LogLevel::Warning),
              std::vector<std::string>{
                  "UITweener on 'other': Alpha needs an opacity group on the target"});
}

TEST_F(UITweenerTest, ActivationAndDeactivationFireTheirCallbacks) {
    EXPECT_EQ(journal, std::vector<std::string>{"activated"});
    tweener->Owner().SetActive(false);
    tweener->Owner().SetActive(true);
    // Disabling the component counts as a deactivation, just as deactivating its object does.
    tweener->SetEnabled(false);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"activated", "deactivated", "activated", "deactivated"}));
    tweener->SetDuration(2.0f);
    EXPECT_EQ(tweener->duration(), 2.0f);
}

}  // namespace
