#pragma once
#include <cstdint>

#include "content/level/LevelProfiles.h"

namespace content {

// The difficulty curve of the endless sequence of levels: how hard a level number is, and the
// tower that hardness makes (ring count, gate mix, ring numbers). The shape was tuned by playing
// the levels with simulated players (tools/difficulty), not by hand: a casual player wins the
// first level nearly always and about half of the twentieth, and keeps a fair chance beyond.
class LevelCurve {
public:
    // The level at which the ramp reaches its full height; past it the curve rises slowly
    // toward kCeiling.
    static constexpr std::int32_t kFullAt = 20;
    static constexpr float kCeiling = 1.3f;

    // 0 for the first level (and anything below it), 1 at kFullAt, below kCeiling for ever after.
    static float Difficulty(std::int32_t levelNumber);
    // Ring platforms of the level's tower.
    static std::int32_t Rings(std::int32_t levelNumber);
    // The gates and ring numbers of the level. The single character is harder to steer than the
    // crowd (one small body between the gates), so its levels ease off by kSingleEase.
    static RandomizerProfile Profile(std::int32_t levelNumber, bool singleCharacter = false);
    static constexpr float kSingleEase = 0.5f;
    // The share of careless players (LevelForecast's) still alive that each ring of the level
    // leaves out.
    static double RingHazard(std::int32_t levelNumber, bool singleCharacter = false);
};

}  // namespace content
