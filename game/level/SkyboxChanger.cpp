/*
 * Chooses the level's sky, by forced index or level progression, then writes its colours into the
 * scene's sky material and its fog into the atmosphere.
 */
#include "game/level/SkyboxChanger.h"

#include <stdexcept>
#include <string>

#include "engine/render/Atmosphere.h"
#include "engine/render/Material.h"
#include "engine/services/Log.h"

namespace game {

void SkyboxChanger::OnPostProcess(const GenerationData& data) {
    const auto count = static_cast<std::int32_t>(_skyboxes.size());
    const std::int32_t id =
        _forceSkybox ? _forcedId : data.CalculateProgressionItemId(_changeRate, count);
    // The forced index is checked too. The check comes before anything is applied, so a failed
    // lookup leaves the previous sky and fog in place.
    if (id < 0 || id >= count)
        throw std::out_of_range("no sky " + std::to_string(id) + " for level " +
                                std::to_string(data.levelNumber));
    ApplySkybox(_skyboxes[static_cast<std::size_t>(id)]);
}

void SkyboxChanger::ApplySkybox(const Skybox& skybox) const {
    if (engine::Material* sky = engine::Atmosphere::Skybox()) {
        sky->SetColor(_topColorProp, skybox.top);
        sky->SetColor(_bottomColorProp, skybox.bottom);
    } else {
        engine::Log::Warning("the scene has no sky material to colour");
    }
    engine::Atmosphere::SetFog(skybox.enableFog);
    engine::Atmosphere::SetFogColor(skybox.fog);
}

}  // namespace game
