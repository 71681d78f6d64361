#pragma once
#include <string>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// A named value an animator's states and transitions read. A trigger is a bool that a
// transition using it clears when it fires.
struct AnimatorParameter {
    std::string name;
    int id = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float floatValue = 0.0f;
    int intValue = 0;
    bool boolValue = false;
};

}  // namespace engine
