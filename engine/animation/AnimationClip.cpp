/*
 * Builds a clip's tracks, each a function from a sample context to a Vector3. Keyed tracks are
 * wrapped into the same kind of function, so sampling code treats both alike.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationClip& AnimationClip::Add(std::string path, PoseProperty property,
                                  std::function<Vector3(const PoseContext&)> evaluate) {
    _tracks.push_back({std::move(path), property, std::move(evaluate)});
    return *this;
}

AnimationClip& AnimationClip::AddKeys(std::string path, PoseProperty property,
                                      std::vector<std::pair<float, Vector3>> keys) {
    // The lookup stops at the first key not before the time, so it needs ascending times.
    std::sort(keys.begin(), keys.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return Add(std::move(path), property, [keys = std::move(keys)](const PoseContext& c) {
        if (keys.empty()) return Vector3(0.0f);
        if (c.time <= keys.front().first) return keys.front().second;
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (c.time > keys[i].first) continue;
            const float span = keys[i].first - keys[i - 1].first;
            // With keys at 1 and 3 seconds, a time of 1.5 gives 0.5 / 2 = 0.25.
            const float t = span > 0.0f ? (c.time - keys[i - 1].first) / span : 1.0f;
            return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * t;
        }
        return keys.back().second;
    });
}

}  // namespace engine
