#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Curve.h"
#include "game/level/GenerationData.h"
#include "game/level/LevelRandomizerConstraint.h"
#include "game/level/LevelRandomizerConstraints.h"
#include "game/platforms/Multiplier.h"

namespace game {

// Gives every gate an action and a number and every ring platform its number, continuing the
// level's seeded sequence, so that a seed fixes the whole level. The first ring platform's gates
// draw from a gentler start profile.
class LevelRandomizer final : public engine::Component {
public:
    using Constraint = LevelRandomizerConstraint;
    using Constraints = LevelRandomizerConstraints;

    // Authored.
    std::vector<Constraint> _startMultipliersConstraints{
        {MultAction::Add, {1.0f, 10.0f}},
        {MultAction::Mult, {1.0f, 3.0f}},
    };
    std::vector<Constraint> _multipliersConstraints{
        {MultAction::Add, {1.0f, 5.0f}},
        {MultAction::Mult, {2.0f, 3.0f}},
        {MultAction::Sub, {1.0f, 5.0f}},
        {MultAction::Div, {2.0f, 5.0f}},
    };
    // Ring-platform number by platform index, top first.
    engine::Curve _platformsNumber;
    bool _logLevelInfo = false;

    // Two draws per gate; ring-platform numbers draw nothing.
    void Randomize(const GenerationData& data);

private:
    static void RandomizeGate(Multiplier& gate, const Constraints& constraints,
                              engine::Random& random, std::string& log);
};

}  // namespace game
