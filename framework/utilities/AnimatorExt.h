#pragma once
#include <string_view>

namespace engine {
class Animator;
}

namespace tarnwick::Extensions {

// Plays an animation so that it lasts `animationDuration` seconds: the controller's state reads
// its speed from the float parameter `speedDependantName`, which is set to 1 / duration.
class AnimatorExt {
public:
    static void PlayWithDuration(engine::Animator& animator, std::string_view stateName,
                                 std::string_view speedDependantName, float animationDuration);
    // Sets the trigger instead of playing a state by name.
    static void PlayWithDuration(engine::Animator& animator, int triggerId,
                                 std::string_view speedDependantName, float animationDuration);
};

}  // namespace tarnwick::Extensions
