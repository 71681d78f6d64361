/*
 * Builds the controllers that pose a figure from its animator's parameters. Both figures share
 * JumpClip, whose curves read the "jump" value afresh at each evaluation and ignore the clip's
 * time, so the game steers the pose directly. The character also has a "dance" clip, which does
 * follow time and is entered by a trigger.
 */
#include "content/player/FigurePoses.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"

namespace content {

namespace {

// Lies between the highest moving value, 1, and the landed value, 2, so the two can't be confused.
constexpr float kLandedPose = 1.5f;
constexpr float kDanceSeconds = 0.8f;

// The jump value as the pose reads it: the landed value stands straight.
float Jump(const engine::PoseContext& c) {
    if (c.animator == nullptr) return 0.0f;
    static const int jump = engine::Animator::NameId("jump");
    const float j = c.animator->GetFloat(jump);
    if (j > kLandedPose) return 0.0f;
    return std::clamp(j, -1.0f, 1.0f);
}

// At 1 the figure is 1.22 times as tall and 0.86 as wide; at -1 it is 0.78 as tall and 1.14 as
// wide; at 0 it keeps its shape.
engine::Vector3 StretchFor(float j) {
    const float across = 1.0f - 0.14f * j;
    return {across, 1.0f + 0.22f * j, across};
}

engine::AnimationClip JumpClip(const char* path) {
    engine::AnimationClip clip("jump", 1.0f, true);
    clip.Add(path, engine::PoseProperty::LocalScale,
             [](const engine::PoseContext& c) { return StretchFor(Jump(c)); });
    clip.Add(path, engine::PoseProperty::LocalEulerAngles,
             [](const engine::PoseContext& c) { return engine::Vector3(-12.0f * Jump(c), 0, 0); });
    return clip;
}

}  // namespace

engine::PoseController& FigurePoses::Segment(engine::PoseController& out) {
    out.AddFloat("jump");
    out.AddState("jump", JumpClip(kSegmentFigurePath));
    return out;
}

engine::PoseController& FigurePoses::Character(engine::PoseController& out) {
    const int dance = out.AddTrigger("dance");
    out.AddFloat("jump");
    out.AddState("jump", JumpClip(kCharacterFigurePath));
    engine::AnimationClip spin("dance", kDanceSeconds, true);
    spin.Add(kCharacterFigurePath, engine::PoseProperty::LocalEulerAngles,
             [](const engine::PoseContext& c) {
                 // One full turn per cycle, so the end of a cycle faces the same way as the start
                 // of the next.
                 return engine::Vector3(0.0f, 360.0f * c.normalizedTime, 0.0f);
             });
    spin.Add(kCharacterFigurePath, engine::PoseProperty::LocalPosition,
             [](const engine::PoseContext& c) {
                 // The absolute sine peaks twice a cycle, at a quarter and three quarters, giving
                 // two hops of 0.4 seconds each that start and end on the ground.
                 const float hop = std::fabs(std::sin(c.normalizedTime * 2.0f * 3.14159265f));
                 return engine::Vector3(0.0f, 0.12f * hop, 0.0f);
             });
    out.AddState("dance", std::move(spin));
    out.AddTransitionFromAny("dance").When(dance, engine::ConditionMode::If).duration = 0.1f;
    out.SetDefaultState("jump");
    return out;
}

}  // namespace content
