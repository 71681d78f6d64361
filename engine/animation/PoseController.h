#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/core/Asset.h"

namespace engine {

// The parameters, states and transitions animators share: a small state machine whose states
// play procedural clips. Parameters and states are named; their identifiers come from
// Animator::NameId. The first state added is the default one unless another is chosen.
class PoseController final : public Asset {
public:
    int AddFloat(std::string name, float defaultValue = 0.0f);
    int AddInt(std::string name, int defaultValue = 0);
    int AddBool(std::string name, bool defaultValue = false);
    int AddTrigger(std::string name);

    // Returns the state's index. A second state of the same name throws std::invalid_argument.
    int AddState(std::string name, AnimationClip clip, float speed = 1.0f);
    // Unknown names throw std::invalid_argument.
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
    AnimatorTransition& AddTransitionFromAny(std::string_view to);
    void SetDefaultState(std::string_view name);

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorState>& States() const { return _states; }
    const std::vector<AnimatorTransition>& TransitionsFromAny() const { return _anyState; }
    int DefaultState() const { return _default; }
    // -1 when there is none.
    int FindState(int id) const;
    int FindParameter(int id) const;

private:
    int AddParameter(std::string name, AnimatorParameter p);
    int StateIndex(std::string_view name) const;

    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _anyState;
    int _default = -1;
};

}  // namespace engine
