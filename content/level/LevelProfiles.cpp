/*
 * Makes skies from pairs of packed RGB colours, passing each pair's bottom colour twice so that
 * fog and horizon share one value.
 */
#include "content/level/LevelProfiles.h"

namespace content {

namespace {

game::SkyboxChangerSkybox Sky(unsigned top, unsigned bottom) {
    const engine::Color low = engine::Color::FromRgb(bottom);
    return {engine::Color::FromRgb(top), low, true, low};
}

}  // namespace

std::vector<game::SkyboxChangerSkybox> LevelProfiles::Skies() {
    return {Sky(0xF49AC1, 0xFFD9B8), Sky(0x4F8FEA, 0xDCEBFB), Sky(0x5B3F9E, 0xF5AE5C)};
}

}  // namespace content
