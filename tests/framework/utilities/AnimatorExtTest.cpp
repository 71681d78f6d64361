/*
 * Checks that PlayWithDuration starts an animation and sets a float parameter so that it fits a
 * wanted time, given either a state's name or a trigger's index.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/PoseController.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/utilities/AnimatorExt.h"

using engine::SceneObject;
using namespace tarnwick::Extensions;

namespace {

TEST(AnimatorExtTest, PlayWithDurationSetsTheSpeedParameter) {
    engine::Runtime runtime;
    auto& controller = runtime.Assets().Create<engine::PoseController>("controller");
    controller.AddFloat("speed", 1.0f);
    const int jump = controller.AddTrigger("jump");
    controller.AddState("Idle", engine::AnimationClip("idle", 1.0f, true));
    controller.AddState("Jump", engine::AnimationClip("jump", 1.0f, false));
    controller.AddState("Land", engine::AnimationClip("land", 1.0f, false));
    controller.AddTransitionFromAny("Land").When(jump, engine::ConditionMode::If);
    auto& animator = SceneObject::Create("model").Attach<engine::Animator>();
    animator.SetController(&controller);

    AnimatorExt::PlayWithDuration(animator, "Jump", "speed", 0.5f);
    EXPECT_TRUE(animator.IsInState("Jump"));
    // With clips of one second, half a second needs a speed of 1 / 0.5 = 2; a quarter of a second
    // gives 4 below.
    EXPECT_EQ(animator.GetFloat("speed"), 2.0f);

    AnimatorExt::PlayWithDuration(animator, jump, "speed", 0.25f);
    EXPECT_EQ(animator.GetFloat("speed"), 4.0f);
    // The named state was entered within the call, but the trigger needs a step, in which the
    // transition from any state takes it.
    runtime.Step(0.25f);
    EXPECT_TRUE(animator.IsInState("Land"));
}

}  // namespace
