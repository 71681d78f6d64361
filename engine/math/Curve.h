#pragma once
#include <vector>

namespace engine {

// One key of a curve: the value at a time, and the slopes with which the curve arrives at it and
// leaves it. An infinite tangent makes the segment a step: the curve holds the earlier key's value.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// An authored curve: keys in time order joined by cubic Hermite segments, flat at the first and
// last key's value outside them. Easing, popups and tweens read it as f(time).
class Curve {
public:
    Curve() = default;
    // Keys in any order; they are kept sorted by time (keys sharing a time keep their order).
    explicit Curve(std::vector<Keyframe> keys);

    // A straight line through two points (both tangents are its slope).
    static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: a smooth start and stop.
    static Curve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Curve Constant(float timeStart, float timeEnd, float value);

    // 0 for a curve with no keys.
    float Evaluate(float time) const;

    // The index of the new key, or -1 when a key at that time exists already.
    int AddKey(const Keyframe& key);
    void RemoveKey(int index);
    int Length() const { return static_cast<int>(_keys.size()); }
    const Keyframe& Key(int index) const { return _keys.at(static_cast<std::size_t>(index)); }
    const std::vector<Keyframe>& Keys() const { return _keys; }

    friend bool operator==(const Curve&, const Curve&) = default;

private:
    static float Segment(const Keyframe& a, const Keyframe& b, float time);

    std::vector<Keyframe> _keys;
};

}  // namespace engine
