/*
 * Builds the level tuning from constants: three difficulty profiles of gate ranges and ring
 * numbers, and three skies. Both functions return a fresh vector, so changing one result leaves
 * later calls alone. The order of entries is the order of the cycle, so a new entry in the middle
 * moves those after it.
 */
#include "content/level/LevelProfiles.h"

#include "game/platforms/MultAction.h"

namespace content {

namespace {

using game::MultAction;

// The bottom colour also serves as the fog colour, so distant ground fades into the horizon
// without a seam.
game::SkyboxChangerSkybox Sky(unsigned top, unsigned bottom) {
    const engine::Color low = engine::Color::FromRgb(bottom);
    return {engine::Color::FromRgb(top), low, true, low};
}

}  // namespace

// A range of {2, 3} can only draw 2. Divisor ranges start at 2, which rules out dividing by 0 and
// gates that change nothing.
std::vector<RandomizerProfile> LevelProfiles::Randomizers() {
    // Upper bounds are exclusive: {1, 10} draws 1 to 9.
    return {
        {"gentle",
         {{MultAction::Add, {1, 10}}, {MultAction::Mult, {1, 3}}},
         {{MultAction::Add, {1, 5}},
          {MultAction::Mult, {2, 3}},
          {MultAction::Sub, {1, 5}},
          {MultAction::Div, {2, 5}}},
         engine::Curve::Linear(0, 3, 9, 12.9f)},
        {"steady",
         {{MultAction::Add, {3, 10}}, {MultAction::Mult, {2, 3}}},
         {{MultAction::Add, {2, 7}},
          {MultAction::Mult, {2, 4}},
          {MultAction::Sub, {2, 7}},
          {MultAction::Div, {2, 4}}},
         engine::Curve::Linear(0, 4, 9, 18.9f)},
        {"tricky",
         {{MultAction::Add, {2, 8}}, {MultAction::Mult, {2, 3}}, {MultAction::Sub, {1, 3}}},
         {{MultAction::Sub, {3, 9}},
          {MultAction::Div, {2, 4}},
          {MultAction::Add, {3, 9}},
          {MultAction::Mult, {2, 3}}},
         engine::Curve::EaseInOut(0, 5, 9, 24.9f)},
    };
}

std::vector<game::SkyboxChangerSkybox> LevelProfiles::Skies() {
    return {Sky(0xF49AC1, 0xFFD9B8), Sky(0x4F8FEA, 0xDCEBFB), Sky(0x5B3F9E, 0xF5AE5C)};
}

}  // namespace content
