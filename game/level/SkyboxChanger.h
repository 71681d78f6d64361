#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/level/LevelPostProcessor.h"
#include "game/level/SkyboxChangerSkybox.h"

namespace game {

// Colours the sky and the fog of this level; the sky changes every few levels.
class SkyboxChanger final : public LevelPostProcessor {
public:
    using Skybox = SkyboxChangerSkybox;

    // Authored.
    std::string _topColorProp = "_Top";
    std::string _bottomColorProp = "_Bottom";
    std::int32_t _changeRate = 1;
    std::vector<Skybox> _skyboxes;
    bool _forceSkybox = false;
    std::int32_t _forcedId = 0;

    // Onto the scene's current sky material and fog. The fog colour is set even with fog off, so
    // switching fog on later shows the sky's own colour. Without a sky material only the fog
    // changes, and a warning says why the sky did not.
    void ApplySkybox(const Skybox& skybox) const;

protected:
    // std::out_of_range when the level maps to no sky.
    void OnPostProcess(const GenerationData& data) override;
};

}  // namespace game
