#include "content/level/LevelForecast.h"

#include <algorithm>
#include <cmath>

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

LevelForecast LevelForecast::Of(std::int32_t seed, std::int32_t rings,
                                const RandomizerProfile& profile) {
    LevelForecast forecast;
    rings = std::max(rings, 0);
    engine::Random random(seed);
    // The generator: one angle per gate height, ring by ring, from the lowest height up.
    for (int i = 0; i < rings * kHeightsPerRing; ++i) random.Next(0, 360);
    // The randomizer: the first ring's gates from the start profile, then the rest, in the order
    // they were made; two draws a gate.
    const game::LevelRandomizerConstraints start(profile.start), regular(profile.regular);
    std::vector<Gate> made;
    for (int g = 0; g < rings * kHeightsPerRing * kGatesPerHeight; ++g) {
        const auto& constraints = g < kHeightsPerRing * kGatesPerHeight ? start : regular;
        Gate gate;
        gate.action = constraints.GenerateAction(random);
        gate.number = constraints.GenerateValue(gate.action, random);
        made.push_back(gate);
    }
    for (int r = 0; r < rings; ++r) {
        // Falling, the body meets a ring's highest gates first.
        for (int h = kHeightsPerRing - 1; h >= 0; --h) {
            const auto first =
                static_cast<std::size_t>((r * kHeightsPerRing + h) * kGatesPerHeight);
            forecast._heights.push_back(
                Height(made.begin() + static_cast<std::ptrdiff_t>(first),
                       made.begin() + static_cast<std::ptrdiff_t>(first) + kGatesPerHeight));
        }
        forecast._rings.push_back(tarnwick::Extensions::TruncateToInt32(
            profile.platformNumbers.Evaluate(static_cast<float>(r))));
    }
    return forecast;
}

double LevelForecast::CarelessChance(double care, std::int32_t startCount,
                                     std::int32_t maxCount) const {
    maxCount = std::max(maxCount, 1);
    const auto cells = static_cast<std::size_t>(maxCount) + 1;
    // chance[c]: the chance of standing at count c, alive.
    std::vector<double> chance(cells, 0.0), next(cells, 0.0);
    chance[static_cast<std::size_t>(std::clamp(startCount, 1, maxCount))] = 1.0;
    const auto after = [maxCount](const Gate& gate, std::int32_t c) {
        return std::min(game::ApplyMultAction(gate.action, c, gate.number), maxCount);
    };
    std::size_t height = 0;
    for (std::size_t r = 0; r < _rings.size(); ++r) {
        for (int h = 0; h < kHeightsPerRing && height < _heights.size(); ++h, ++height) {
            const Height& gates = _heights[height];
            std::fill(next.begin(), next.end(), 0.0);
            const double each = (1.0 - care) / static_cast<double>(gates.size() + 1);
            for (std::int32_t c = 1; c <= maxCount; ++c) {
                const double p = chance[static_cast<std::size_t>(c)];
                if (p == 0.0) continue;
                std::int32_t best = c;
                for (const Gate& gate : gates) best = std::max(best, after(gate, c));
                next[static_cast<std::size_t>(best)] += p * care;
                next[static_cast<std::size_t>(c)] += p * each;
                for (const Gate& gate : gates) {
                    const std::int32_t to = after(gate, c);
                    if (to > 0) next[static_cast<std::size_t>(to)] += p * each;
                }
            }
            chance.swap(next);
        }
        std::fill(next.begin(), next.end(), 0.0);
        for (std::int32_t c = 1; c <= maxCount; ++c) {
            const std::int32_t to =
                std::min(game::CountArithmetic::Subtract(c, _rings[r]), maxCount);
            if (to > 0) next[static_cast<std::size_t>(to)] += chance[static_cast<std::size_t>(c)];
        }
        chance.swap(next);
    }
    double alive = 0.0;
    for (double p : chance) alive += p;
    return alive;
}

}  // namespace content
