#pragma once
#include <cstdint>
#include <vector>

#include "content/level/LevelProfiles.h"
#include "game/platforms/MultAction.h"

namespace content {

// A tower's gates and ring numbers worked out from its seed, ring count and profile without
// building it: the same draws in the same order as the level generator (one angle per gate
// height) and the randomizer (an action and a number per gate) make. It lets a level be chosen
// among several seeds by how it will play.
class LevelForecast {
public:
    struct Gate {
        game::MultAction action = game::MultAction::Add;
        std::int32_t number = 0;
    };
    // The gates at one height, as the body meets them falling.
    using Height = std::vector<Gate>;

    static LevelForecast Of(std::int32_t seed, std::int32_t rings,
                            const RandomizerProfile& profile);

    // Gate heights top first (each ring's heights before the ring), and the rings' numbers.
    const std::vector<Height>& Heights() const { return _heights; }
    const std::vector<std::int32_t>& RingNumbers() const { return _rings; }

    // The chance that a careless player wins: starting with `startCount`, at every gate height
    // it takes the best choice with the chance `care`, and otherwise any of the gates or the gap
    // alike. Counts stop at `maxCount`.
    double CarelessChance(double care, std::int32_t startCount, std::int32_t maxCount) const;

private:
    std::vector<Height> _heights;
    std::vector<std::int32_t> _rings;
};

}  // namespace content
