#pragma once
#include <cstdint>
#include <map>
#include <utility>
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
    // The gates at one height, as the body meets them falling: the first at `angle` degrees
    // about the tower's axis, the second opposite it.
    struct Height {
        float angle = 0.0f;
        std::vector<Gate> gates;
    };
    // A careless player: how often it does what it means to, how far it can turn the tower from
    // one gate height to the next, and how near its aim a gate must be for a lapse to run into
    // it.
    struct Player {
        double care = 0.8;
        float reach = 100.0f;
        float touch = 30.0f;
    };

    static LevelForecast Of(std::int32_t seed, std::int32_t rings,
                            const RandomizerProfile& profile);

    // Gate heights top first (each ring's heights before the ring), and the rings' numbers.
    const std::vector<Height>& Heights() const { return _heights; }
    const std::vector<std::int32_t>& RingNumbers() const { return _rings; }

    // The count the best gate (or gap) at every height leaves at the finish, passing each height
    // once; 0 or less when some ring is left with nothing. Every action is non-decreasing in the
    // count, so no single pass does better: a positive answer proves the level can be won.
    std::int32_t BestCount(std::int32_t startCount, std::int32_t maxCount) const;

    // Ring numbers that each leave out about `hazard` of the careless `player`s still alive at
    // the ring (the ring's number is the count below which that share of them stands), at least
    // 1 and always less than the best pass holds there: every tower then asks alike of the
    // player, however its gates fell, and stays winnable. Replaces the forecast's ring numbers.
    void TakeHazard(double hazard, const Player& player, std::int32_t startCount,
                    std::int32_t maxCount);

    // The chance that a careless player wins, starting with `startCount`: at every gate height
    // it means to take the choice that leaves the most, and does when it takes care and the gate
    // is within its reach of where the tower stands (else it passes between the gates); when it
    // does not take care the body runs into a gate near its aim, or passes. Counts stop at
    // `maxCount`.
    double CarelessChance(const Player& player, std::int32_t startCount,
                          std::int32_t maxCount) const;

private:
    using Chances = std::map<std::pair<std::int32_t, int>, double>;
    // The careless player's chances carried through one gate height.
    static Chances Through(const Height& at, const Chances& chance, const Player& player,
                           std::int32_t maxCount);
    static Chances Ring(const Chances& chance, std::int32_t number, std::int32_t maxCount);

    std::vector<Height> _heights;
    std::vector<std::int32_t> _rings;
};

}  // namespace content
