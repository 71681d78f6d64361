#include "content/level/LevelCurve.h"

#include <algorithm>
#include <cmath>

#include "game/platforms/MultAction.h"

namespace content {

namespace {

using game::MultAction;

// Where the negative gates come in: subtraction first, in small numbers, then division.
constexpr float kSubtractFrom = 0.05f;
constexpr float kDivideFrom = 1.15f;

float Ramp(float d) {
    return std::min(d, 1.0f);
}

}  // namespace

float LevelCurve::Difficulty(std::int32_t levelNumber) {
    if (levelNumber <= 1) return 0.0f;
    const auto steps = static_cast<float>(levelNumber - 1);
    const auto ramp = static_cast<float>(kFullAt - 1);
    if (steps <= ramp) return steps / ramp;
    // Past the ramp each level adds a little less, so that the curve never leaves the player
    // without a chance.
    return kCeiling - (kCeiling - 1.0f) * std::exp(-(steps - ramp) / ramp);
}

std::int32_t LevelCurve::Rings(std::int32_t levelNumber) {
    return static_cast<std::int32_t>(std::lround(5.0f + 12.0f * Difficulty(levelNumber)));
}

double LevelCurve::RingHazard(std::int32_t levelNumber, bool singleCharacter) {
    const float d =
        std::max(Difficulty(levelNumber) - (singleCharacter ? kSingleEase : 0.0f), 0.0f);
    return std::min(0.08 * static_cast<double>(d), 0.5);
}

RandomizerProfile LevelCurve::Profile(std::int32_t levelNumber, bool singleCharacter) {
    const float d =
        std::max(Difficulty(levelNumber) - (singleCharacter ? kSingleEase : 0.0f), 0.0f);
    RandomizerProfile profile;
    profile.name = "curve";
    // The first ring's gates always give: a level opens with a count to lose.
    profile.start = {{MultAction::Add, {3.0f, 10.0f}}, {MultAction::Mult, {2.0f, 3.0f}}};
    // Upper bounds are exclusive and truncated: {1, 9.6} draws 1 to 8.
    profile.regular = {{MultAction::Add, {1.0f, 10.0f - 5.0f * Ramp(d)}},
                       {MultAction::Mult, {2.0f, 3.0f}}};
    if (d >= kSubtractFrom) profile.regular.push_back({MultAction::Sub, {1.0f, 2.0f + 6.0f * d}});
    // Halving only: a third or a quarter of a small count is too often the end.
    if (d >= kDivideFrom) profile.regular.push_back({MultAction::Div, {2.0f, 3.0f}});
    const auto last = static_cast<float>(std::max(Rings(levelNumber) - 1, 1));
    profile.platformNumbers =
        engine::Curve::Linear(0.0f, 1.0f + 14.0f * d, last, 2.9f + 150.0f * d);
    return profile;
}

}  // namespace content
