/*
 * Assigns actions and numbers to a finished tower's gates, then numbers to its ring platforms.
 * Gates are visited in the order they were made, which lets a simple count separate the first
 * ring's gates from the rest.
 */
#include "game/level/LevelRandomizer.h"

#include <algorithm>
#include <string>

#include "engine/services/Log.h"
#include "framework/utilities/Conversions.h"

namespace game {

void LevelRandomizer::Randomize(const GenerationData& data) {
    // Both profiles are checked here, so a duplicate action throws before any gate has been
    // changed.
    const Constraints start(_startMultipliersConstraints);
    const Constraints regular(_multipliersConstraints);
    engine::Random& random = *data.random;
    std::string log = "Multipliers: \n";

    const GenerationSettings& s = *data.settings;
    // Three gate heights with two sides make 6, so gates 0 to 5 use the start profile and gate 6
    // is the first regular one.
    const std::int64_t perPlatform =
        std::int64_t{s.multipliersPerPlatfrom} * (s.twoSidedMultipliers ? 2 : 1);
    const GenerationData::Multipliers& gates = *data.multipliers;
    // A tower without ring platforms has no first gates: nothing to draw, nothing to fail.
    const std::size_t k = static_cast<std::size_t>(
        std::clamp<std::int64_t>(perPlatform, 0, static_cast<std::int64_t>(gates.size())));
    for (std::size_t i = 0; i < gates.size(); ++i)
        RandomizeGate(*gates[i], i < k ? start : regular, random, log);

    log += "Platforms: \n";
    const GenerationData::Platforms& platforms = *data.platfroms;
    for (std::size_t p = 0; p < platforms.size(); ++p) {
        const std::int32_t number =
            tarnwick::Extensions::TruncateToInt32(_platformsNumber.Evaluate(static_cast<float>(p)));
        platforms[p]->SetNumber(number);
        log += std::to_string(number);
        log += '\n';
    }
    if (_logLevelInfo) engine::Log::Info(log);
}

void LevelRandomizer::RandomizeGate(Multiplier& gate, const Constraints& constraints,
                                    engine::Random& random, std::string& log) {
    // The action is drawn before the number because it selects the number's range; another order
    // of draws would change the levels that existing seeds give.
    const MultAction action = constraints.GenerateAction(random);
    const std::int32_t number = constraints.GenerateValue(action, random);
    gate.SetActionAndNumber(action, number);
    log += MultActionName(action);
    log += " : ";
    log += std::to_string(number);
    log += '\n';
}

}  // namespace game
