#include "framework/utilities/AnimatorExt.h"

#include "engine/animation/Animator.h"

namespace tarnwick::Extensions {

void AnimatorExt::PlayWithDuration(engine::Animator& animator, std::string_view stateName,
                                   std::string_view speedDependantName, float animationDuration) {
    animator.Play(stateName);
    // The reciprocal makes shorter durations play faster: 0.5 sets 2, 4 sets 0.25. The duration
    // must not be zero.
    animator.SetFloat(speedDependantName, 1.0f / animationDuration);
}

void AnimatorExt::PlayWithDuration(engine::Animator& animator, int triggerId,
                                   std::string_view speedDependantName, float animationDuration) {
    animator.FireTrigger(triggerId);
    animator.SetFloat(speedDependantName, 1.0f / animationDuration);
}

}  // namespace tarnwick::Extensions
