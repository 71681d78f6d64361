#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

class Animator;

enum class PoseProperty { LocalPosition, LocalEulerAngles, LocalScale };

// When a track is sampled: seconds into the clip (wrapped for looping clips), the same as a
// fraction of the clip, and the animator, so a track can follow parameters as well as time.
struct PoseContext {
    float time = 0.0f;
    float normalizedTime = 0.0f;
    const Animator* animator = nullptr;
};

// What a clip does to one property of one transform, found by its path of child names below
// the animator's object ("" is the object itself, "body/head" a grandchild).
struct PoseTrack {
    std::string path;
    PoseProperty property = PoseProperty::LocalPosition;
    std::function<Vector3(const PoseContext&)> evaluate;
};

// A procedural animation: tracks that compute poses from time and parameters.
class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length, bool loop)
        : _name(std::move(name)), _length(length > 0.0f ? length : 1.0f), _loop(loop) {}

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    bool Loop() const { return _loop; }
    const std::vector<PoseTrack>& Tracks() const { return _tracks; }

    AnimationClip& Add(std::string path, PoseProperty property,
                       std::function<Vector3(const PoseContext&)> evaluate);
    // A track through keys (time in seconds, value), blended linearly and held past the ends.
    AnimationClip& AddKeys(std::string path, PoseProperty property,
                           std::vector<std::pair<float, Vector3>> keys);

private:
    std::string _name;
    float _length = 1.0f;
    bool _loop = true;
    std::vector<PoseTrack> _tracks;
};

}  // namespace engine
