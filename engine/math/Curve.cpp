/*
 * Builds keyframe curves and evaluates them piece by piece. The factories go through the sorting
 * constructor and AddKey inserts in place, so _keys stays in time order. Evaluate depends on that
 * order: it answers times outside the keys directly, finds the two neighbouring keys by binary
 * search and lets Segment blend between them.
 */
#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
bool Earlier(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}
}  // namespace

Curve::Curve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), Earlier);
}

Curve Curve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero in the slope, so the curve becomes a single key holding the
    // end value.
    if (timeStart == timeEnd) return Constant(timeStart, timeEnd, valueEnd);
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return Curve({{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}});
}

Curve Curve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return Constant(timeStart, timeEnd, valueEnd);
    return Curve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

Curve Curve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return Curve({{timeStart, value, 0.0f, 0.0f}});
    return Curve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    // Written so that a NaN time lands on the first key rather than past the end.
    if (!(time > _keys.front().time)) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The checks above guarantee a key on either side. Since next is strictly later than time, the
    // span in Segment is never zero, even where keys share a time.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    return Segment(*(next - 1), *next, time);
}

// Cubic Hermite blend, with s running from 0 at a to 1 at b. Tangents are slopes per unit of time,
// hence the factor span. From value 0 at time 0 to 10 at time 2 with flat tangents, time 0.5 gives
// s = 0.25, h01 = 0.15625 and a result of 1.5625.
float Curve::Segment(const Keyframe& a, const Keyframe& b, float time) {
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

int Curve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(_keys.begin(), _keys.end(), key, Earlier);
    // The search returns the first key that is not earlier, so a key with the same time can only
    // be here. It is left unchanged.
    if (at != _keys.end() && at->time == key.time) return -1;
    const auto index = at - _keys.begin();
    _keys.insert(at, key);
    return static_cast<int>(index);
}

void Curve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) throw std::out_of_range("Curve::RemoveKey index");
    _keys.erase(_keys.begin() + index);
}

}  // namespace engine
