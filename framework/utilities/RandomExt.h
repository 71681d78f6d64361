#pragma once
#include <cstdint>

#include "engine/services/Random.h"

namespace tarnwick::Extensions {

// Helpers on a seeded generator: engine::Random, or anything with the same Next/NextDouble.
class RandomExt {
public:
    // min + d × (max − min) with d = NextDouble(), so the result lies in [min, max) up to float
    // rounding.
    template <class Generator = engine::Random>
    static float NextFloat(Generator& random, float min, float max) {
        const double d = random.NextDouble();
        return static_cast<float>(min + d * (static_cast<double>(max) - min));
    }
    // Next() above 0x3FFFFFFF: even odds.
    template <class Generator = engine::Random>
    static bool NextBool(Generator& random) {
        return random.Next() > 0x3FFFFFFF;
    }
};

}  // namespace tarnwick::Extensions
