/*
 * Runs an animator over a small controller with three states and checks the pose of one child
 * object after a known number of frames. The fixture builds the parameters, clips and transitions
 * first and only then hands the controller to the animator. Most tests set a frame time of 0.25 s,
 * so that the expected poses fall on simple fractions of the clips. Parameters go in by name or
 * identifier, transitions act on them during a frame, and the result is read from the body's
 * transform.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

// A figure with a body: "idle" bobs the body with time, "jump" leans it by the "jump" float,
// "dance" spins it; a trigger starts the dance, the "grounded" bool ends it.
class AnimatorTest : public testing::Test {
protected:
    AnimatorTest() {
        auto& figure = SceneObject::Create("figure");
        body = &SceneObject::Create("body", &figure.GetTransform());
        body->GetTransform().SetLocalPosition({0, 1, 0});
        // The returned identifiers are kept, since the clip below, the transitions and the tests
        // use them in place of names.
        jump = controller.AddFloat("jump");
        dance = controller.AddTrigger("dance");
        // Starts true, so the condition for leaving the dance is met from the beginning and only
        // the exit time holds the dance back.
        grounded = controller.AddBool("grounded", true);
        controller.AddInt("lives", 3);

        AnimationClip idle("idle", 1.0f, true);
        idle.AddKeys("body", PoseProperty::LocalPosition,
                     {{0.0f, {0, 1, 0}}, {0.5f, {0, 2, 0}}, {1.0f, {0, 1, 0}}});
        // Added first, and the state in which the animator starts without any call to play one.
        controller.AddState("idle", idle);
        AnimationClip lean("jump", 1.0f, true);
        // Computed at each sampling instead of read from keys: a parameter of 0.5 leans the body
        // by 15 degrees, whatever the clip's time.
        lean.Add("body", PoseProperty::LocalEulerAngles, [this](const PoseContext& c) {
            return Vector3(c.animator->GetFloat(jump) * 30.0f, 0, 0);
        });
        controller.AddState("jump", lean);
        AnimationClip spin("dance", 2.0f, false);
        spin.AddKeys("body", PoseProperty::LocalScale, {{0.0f, {1, 1, 1}}, {2.0f, {2, 2, 2}}});
        controller.AddState("dance", spin);
        // Reachable from every state, so the trigger does not depend on what is playing.
        controller.AddTransitionFromAny("dance").When(dance, ConditionMode::If);
        controller.AddTransition("dance", "idle").When(grounded, ConditionMode::If).hasExitTime =
            true;

        animator = &figure.Attach<Animator>();
        animator->SetController(&controller);
    }

    Vector3 BodyPosition() const { return body->GetTransform().LocalPosition(); }

    Runtime runtime;
    PoseController controller;
    SceneObject* body = nullptr;
    Animator* animator = nullptr;
    int jump = 0, dance = 0, grounded = 0;
};

TEST_F(AnimatorTest, ParametersAreReachedByNameOrIdentifier) {
    EXPECT_EQ(Animator::NameId("jump"), jump);
    animator->SetFloat("jump", 0.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat(jump), 0.5f);
    animator->SetInt("lives", 2);
    EXPECT_EQ(animator->GetInt("lives"), 2);
    animator->SetBool(grounded, false);
    EXPECT_FALSE(animator->GetBool("grounded"));
    // An unknown name reads as 0.
    EXPECT_EQ(animator->GetInt("missing"), 0);
}

TEST_F(AnimatorTest, UnknownParametersWarnAndChangeNothing) {
    ScopedLogCapture log;
    animator->SetFloat("speed", 2.0f);
    animator->FireTrigger("jump");  // a float, not a trigger
    EXPECT_TRUE(
        log->Contains(LogLevel::Warning, "animator on \"figure\": no float parameter \"speed\""));
    EXPECT_TRUE(
        log->Contains(LogLevel::Warning, "animator on \"figure\": no trigger parameter \"jump\""));
    // The float still has its default, so the mistaken trigger did not touch it.
    EXPECT_FLOAT_EQ(animator->GetFloat(jump), 0.0f);
}

TEST_F(AnimatorTest, TheDefaultStatePlaysItsClipEachFrame) {
    EXPECT_TRUE(animator->IsInState("idle"));
    runtime.SetFixedFrameTime(0.25f);
    runtime.RunFrames(1);
    EXPECT_NEAR(BodyPosition().y, 1.5f, 1e-4f);
    runtime.RunFrames(1);
    EXPECT_NEAR(BodyPosition().y, 2.0f, 1e-4f);
    runtime.RunFrames(3);
    // Five frames make 1.25 s, which in a looping clip of one second is 0.25 s again: half-way
    // from 1 to 2.
    EXPECT_NEAR(BodyPosition().y, 1.5f, 1e-4f) << "the clip loops";
}

TEST_F(AnimatorTest, PlayingAStateByNameFollowsItsParameters) {
    animator->Play("jump");
    animator->SetFloat(jump, 1.0f);
    runtime.RunFrames(1);
    const Vector3 forward = body->GetTransform().LocalRotation() * Vector3(0, 0, 1);
    // A positive turn about x tips the forward axis down. At 30 degrees its y is -0.5, and the
    // arcsine of 0.5 gives the 30 back.
    EXPECT_NEAR(std::asin(-forward.y) * 180.0f / 3.14159265f, 30.0f, 0.01f);
    EXPECT_NEAR(BodyPosition().y, 1.0f, 1e-5f) << "idle's bob no longer drives the body";
}

TEST_F(AnimatorTest, ATriggerFiresItsTransitionOnceAndIsConsumed) {
    runtime.SetFixedFrameTime(0.25f);
    animator->FireTrigger(dance);
    runtime.RunFrames(1);
    EXPECT_TRUE(animator->IsInState("dance"));
    // A trigger can be read like a bool, and the transition has already cleared it.
    EXPECT_FALSE(animator->GetBool(dance));
    runtime.RunFrames(3);
    // Four frames in the dance are 1 s of its 2 s, so the scale is half-way from 1 to 2. The frame
    // that fired the trigger counts as the first.
    EXPECT_NEAR(body->GetTransform().LocalScale().x, 1.5f, 1e-3f);
    runtime.RunFrames(4);
    // After eight frames the clip is exactly at its end and the state still holds; the ninth frame
    // leaves it.
    EXPECT_TRUE(animator->IsInState("dance")) << "waits for its exit time";
    runtime.RunFrames(1);
    EXPECT_TRUE(animator->IsInState("idle"));
    // Idle has no keys for scale, so the value must be restored from the pose that was bound, not
    // left at 2.
    EXPECT_FLOAT_EQ(body->GetTransform().LocalScale().x, 1.0f) << "back to the bound pose";
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPose) {
    runtime.SetFixedFrameTime(0.25f);
    runtime.RunFrames(1);
    animator->SetEnabled(false);
    runtime.RunFrames(2);
    EXPECT_NEAR(BodyPosition().y, 1.5f, 1e-4f);
}

TEST_F(AnimatorTest, TransitionsWithADurationBlendThePoses) {
    controller.AddState("crouch",
                        AnimationClip("crouch", 1.0f, true)
                            .AddKeys("body", PoseProperty::LocalPosition, {{0.0f, {0, 0, 0}}}));
    controller.AddTransitionFromAny("crouch").When(grounded, ConditionMode::IfNot).duration = 0.5f;
    // Set again because the constructor handed the controller over before this state and
    // transition were added.
    animator->SetController(&controller);
    animator->SetBool(grounded, false);
    runtime.SetFixedFrameTime(0.25f);
    runtime.RunFrames(1);
    EXPECT_TRUE(animator->InTransition());
    // Half-way from idle (at 1.5 after 0.25 s) to crouch (0).
    EXPECT_NEAR(BodyPosition().y, 0.75f, 1e-3f);
    runtime.RunFrames(1);
    // Two frames of 0.25 s use up the 0.5 s. The condition is still true, yet crouch must not be
    // entered anew.
    EXPECT_FALSE(animator->InTransition());
    EXPECT_NEAR(BodyPosition().y, 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, PlayingAnUnknownStateWarnsAndKeepsTheCurrentOne) {
    ScopedLogCapture log;
    animator->Play("fly");
    EXPECT_TRUE(animator->IsInState("idle"));
    EXPECT_TRUE(
        log->Contains(LogLevel::Warning, "animator on \"figure\": no state \"fly\" to play"));
}

TEST(PoseController, RefusesDuplicateNamesAndUnknownStates) {
    PoseController c;
    c.AddFloat("x");
    // Names are shared by all kinds of parameter, so a bool cannot take the name of a float.
    EXPECT_THROW(c.AddBool("x"), std::invalid_argument);
    c.AddState("a", AnimationClip("a", 1.0f, true));
    EXPECT_THROW(c.AddState("a", AnimationClip("a", 1.0f, true)), std::invalid_argument);
    EXPECT_THROW(c.AddTransition("a", "b"), std::invalid_argument);
}

}  // namespace
}  // namespace engine
