/*
 * Replays a level's random draws from its seed to get its gates and ring numbers without a tower,
 * then works out how a count fares on the way down. BestCount follows one greedy count, while the
 * careless player is a spread of probability over pairs of count and facing angle, moved on height
 * by height and ring by ring, with the dead dropping out. TakeHazard walks the same way but
 * rewrites the ring numbers, so run it first if the other two are to see the new ones.
 */
#include "content/level/LevelForecast.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/services/Random.h"
#include "framework/utilities/Conversions.h"
#include "game/level/LevelRandomizerConstraints.h"
#include "game/platforms/CountArithmetic.h"

namespace content {

namespace {

// The generator's settings the levels are built with: three two-sided gate heights a ring.
constexpr int kHeightsPerRing = 3;
constexpr int kGatesPerHeight = 2;

}  // namespace

// All draws come from one random stream, so their number and order matter: every angle first, then
// every gate. One draw more or less shifts all that follow, and the forecast would describe
// another tower. A negative ring count gives an empty forecast.
LevelForecast LevelForecast::Of(std::int32_t seed, std::int32_t rings,
                                const RandomizerProfile& profile) {
    LevelForecast forecast;
    rings = std::max(rings, 0);
    engine::Random random(seed);
    // The generator: one angle per gate height, ring by ring, from the lowest height up.
    std::vector<float> angles;
    for (int i = 0; i < rings * kHeightsPerRing; ++i)
        angles.push_back(static_cast<float>(random.Next(0, 360)));
    // The randomizer: the first ring's gates from the start profile, then the rest, in the order
    // they were made; two draws a gate.
    const game::LevelRandomizerConstraints start(profile.start), regular(profile.regular);
    std::vector<Gate> made;
    for (int g = 0; g < rings * kHeightsPerRing * kGatesPerHeight; ++g) {
        // Three heights of two gates make gates 0 to 5 the first ring's.
        const auto& constraints = g < kHeightsPerRing * kGatesPerHeight ? start : regular;
        Gate gate;
        gate.action = constraints.GenerateAction(random);
        gate.number = constraints.GenerateValue(gate.action, random);
        made.push_back(gate);
    }
    for (int r = 0; r < rings; ++r) {
        // Falling, the body meets a ring's highest gates first.
        for (int h = kHeightsPerRing - 1; h >= 0; --h) {
            const auto index = static_cast<std::size_t>(r * kHeightsPerRing + h);
            // Ring 1's top height (h = 2) has index 5, so its gates are made[10] and made[11].
            const auto first = static_cast<std::ptrdiff_t>(index) * kGatesPerHeight;
            forecast._heights.push_back(
                {angles[index],
                 std::vector<Gate>(made.begin() + first, made.begin() + first + kGatesPerHeight)});
        }
        forecast._rings.push_back(tarnwick::Extensions::TruncateToInt32(
            profile.platformNumbers.Evaluate(static_cast<float>(r))));
    }
    return forecast;
}

namespace {

// The shorter way round between two angles in degrees, 0 to 180: 350 and 10 differ by 340, which
// gives 20.
float Apart(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

}  // namespace

// Takes at most one gate a height, whichever leaves the most, or the gap when both would lower the
// count. Stops at the first ring that leaves nothing and returns that count, so a result of zero
// or less means even this pass dies.
std::int32_t LevelForecast::BestCount(std::int32_t startCount, std::int32_t maxCount) const {
    std::int32_t count = std::min(startCount, maxCount);
    std::size_t height = 0;
    for (std::size_t r = 0; r < _rings.size(); ++r) {
        for (int h = 0; h < kHeightsPerRing && height < _heights.size(); ++h, ++height) {
            std::int32_t best = count;
            for (const Gate& gate : _heights[height].gates)
                best = std::max(
                    best,
                    std::min(game::ApplyMultAction(gate.action, count, gate.number), maxCount));
            count = best;
        }
        count = std::min(game::CountArithmetic::Subtract(count, _rings[r]), maxCount);
        if (count <= 0) return count;
    }
    return count;
}

// Moves every state past one gate height. Each splits in two: the share `care` steers for the best
// gate, the rest lapses. States that end up with the same count and aim are merged.
LevelForecast::Chances LevelForecast::Through(const Height& at, const Chances& chance,
                                              const Player& player, std::int32_t maxCount) {
    Chances next;
    const auto after = [maxCount](const Gate& gate, std::int32_t c) {
        return std::min(game::ApplyMultAction(gate.action, c, gate.number), maxCount);
    };
    // Dead counts are not stored, so the probabilities left add up to the chance of being alive.
    const auto add = [&next](std::int32_t c, int aim, double p) {
        if (c > 0 && p > 0.0) next[{c, aim}] += p;
    };
    // Gate 1 stands opposite gate 0: at angle 300 it faces 480, which wraps to 120.
    const auto direction = [&at](std::size_t g) {
        return std::fmod(at.angle + 180.0f * static_cast<float>(g), 360.0f);
    };
    for (const auto& [state, p] : chance) {
        const auto [c, aim] = state;
        // It means to take whatever leaves the most; the gap when nothing gives.
        std::int32_t bestCount = c;
        int best = -1;
        for (std::size_t g = 0; g < at.gates.size(); ++g) {
            const std::int32_t to = after(at.gates[g], c);
            // Strictly greater, so a gate that changes nothing is passed by and a tie goes to the
            // first gate.
            if (to > bestCount) {
                bestCount = to;
                best = static_cast<int>(g);
            }
        }
        const float from = static_cast<float>(aim);
        // If the best gate is too far to turn to, the careful share takes the gap; it does not try
        // the other gate.
        if (best >= 0 && Apart(from, direction(static_cast<std::size_t>(best))) <= player.reach) {
            const float to = direction(static_cast<std::size_t>(best));
            add(bestCount, static_cast<int>(std::lround(to)) % 360, p * player.care);
        } else {
            add(c, aim, p * player.care);
        }
        // A lapse: the body runs into whichever gate the tower still points at, if any.
        int lapse = -1;
        // A lapse doesn't turn the tower, so the aim stays, and the gate it hits may help as well
        // as harm.
        for (std::size_t g = 0; g < at.gates.size(); ++g)
            if (Apart(from, direction(g)) <= player.touch) lapse = static_cast<int>(g);
        const std::int32_t lapsed =
            lapse >= 0 ? after(at.gates[static_cast<std::size_t>(lapse)], c) : c;
        add(lapsed, aim, p * (1.0 - player.care));
    }
    return next;
}

// Takes the ring's number from every state and drops those left with nothing: against a 4, a count
// of 4 is out and a 5 goes on with 1.
LevelForecast::Chances LevelForecast::Ring(const Chances& chance, std::int32_t number,
                                           std::int32_t maxCount) {
    Chances next;
    for (const auto& [state, p] : chance) {
        const std::int32_t to =
            std::min(game::CountArithmetic::Subtract(state.first, number), maxCount);
        if (to > 0) next[{to, state.second}] += p;
    }
    return next;
}

// Sets the rings from the top down, since each number changes the counts that reach the next.
// `best` runs alongside as the count of a pass that always picks the best gate.
void LevelForecast::TakeHazard(double hazard, const Player& player, std::int32_t startCount,
                               std::int32_t maxCount) {
    // A cap of at least 1 keeps the clamp's bounds below in order.
    maxCount = std::max(maxCount, 1);
    Chances chance{{{std::clamp(startCount, 1, maxCount), 0}, 1.0}};
    std::int32_t best = std::clamp(startCount, 1, maxCount);
    std::size_t height = 0;
    for (std::size_t r = 0; r < _rings.size(); ++r) {
        for (int h = 0; h < kHeightsPerRing && height < _heights.size(); ++h, ++height) {
            chance = Through(_heights[height], chance, player, maxCount);
            std::int32_t most = best;
            for (const Gate& gate : _heights[height].gates)
                most = std::max(
                    most,
                    std::min(game::ApplyMultAction(gate.action, best, gate.number), maxCount));
            best = most;
        }
        // The counts of those alive, lowest first, with their chances.
        std::map<std::int32_t, double> counts;
        double alive = 0.0;
        for (const auto& [state, p] : chance) {
            counts[state.first] += p;
            alive += p;
        }
        std::int32_t number = 1;
        double below = 0.0;
        // Finds the highest count whose holders, with all below them, stay within the hazard's
        // share of those alive. With hazard 0.08 and all alive, if 0.05 hold 3 and 0.04 hold 6,
        // the number is 3, as 0.09 would be too many.
        for (const auto& [count, p] : counts) {
            if (below + p > hazard * alive) break;
            below += p;
            number = std::max(number, count);
        }
        // Staying below `best` lets a best count above 1 get through with at least 1.
        _rings[r] = std::clamp(number, 1, std::max(best - 1, 1));
        chance = Ring(chance, _rings[r], maxCount);
        best = std::min(game::CountArithmetic::Subtract(best, _rings[r]), maxCount);
    }
}

// Starts with the whole probability on one state, facing 0, and returns what is left after the
// last ring, between 0 and 1.
double LevelForecast::CarelessChance(const Player& player, std::int32_t startCount,
                                     std::int32_t maxCount) const {
    maxCount = std::max(maxCount, 1);
    Chances chance{{{std::clamp(startCount, 1, maxCount), 0}, 1.0}};
    std::size_t height = 0;
    for (std::size_t r = 0; r < _rings.size(); ++r) {
        for (int h = 0; h < kHeightsPerRing && height < _heights.size(); ++h, ++height)
            chance = Through(_heights[height], chance, player, maxCount);
        chance = Ring(chance, _rings[r], maxCount);
    }
    double alive = 0.0;
    for (const auto& entry : chance) alive += entry.second;
    return alive;
}

}  // namespace content
