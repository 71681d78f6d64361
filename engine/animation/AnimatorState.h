#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// A test of one parameter: If / IfNot read bools and triggers, the others compare floats and
// ints with the threshold.
struct AnimatorCondition {
    int parameter = 0;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

// A way out of a state (or out of any state): taken when all its conditions hold and, with an
// exit time, once the state has played that fraction of its clip. The new state's pose blends in
// over `duration` seconds.
struct AnimatorTransition {
    int destination = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    bool canTransitionToSelf = false;

    AnimatorTransition& When(int parameter, ConditionMode mode, float threshold = 0.0f) {
        conditions.push_back({parameter, mode, threshold});
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    int id = 0;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;
};

}  // namespace engine
