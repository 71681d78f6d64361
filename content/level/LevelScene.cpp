#include "content/level/LevelScene.h"

#include <string>

#include "content/level/ElementTemplates.h"
#include "content/level/LevelLook.h"
#include "content/level/LevelProfiles.h"
#include "content/level/LevelValues.h"
#include "content/level/TapToStart.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "framework/values/EventListener.h"
#include "game/level/GenerationSettings.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelRandomizer.h"
#include "game/level/LevelRandomizerSelector.h"
#include "game/level/LevelRotator.h"
#include "game/level/LevelSkinner.h"
#include "game/level/SkyboxChanger.h"

namespace content {

namespace {

game::GenerationSettings& Settings(const LevelLook& look, const LevelValues& values) {
    auto& assets = engine::Runtime::Current().Assets();
    if (auto* found = assets.Find<game::GenerationSettings>("level/generation")) return *found;
    auto& s = assets.Create<game::GenerationSettings>("level/generation");
    s.platform = ElementTemplates::Ring(look);
    s.multiplier = ElementTemplates::Gate(look);
    s.pillar = ElementTemplates::Pillar(look);
    s.startPlatform = ElementTemplates::Start(
        look, {values.levelState, values.levelStartRequest, values.levelStart});
    s.finishPlatform = ElementTemplates::Finish(look);
    return s;
}

void AddRandomizers(game::LevelRandomizerSelector& selector) {
    for (const RandomizerProfile& profile : LevelProfiles::Randomizers()) {
        auto& object = engine::SceneObject::Create(std::string("randomizer_") + profile.name,
                                                   &selector.GetTransform());
        auto& randomizer = object.AddComponent<game::LevelRandomizer>();
        randomizer._startMultipliersConstraints = profile.start;
        randomizer._multipliersConstraints = profile.regular;
        randomizer._platformsNumber = profile.platformNumbers;
        // The level summary in the log is how a seed's level is reproduced and compared.
        randomizer._logLevelInfo = true;
        selector._randomizers.emplace_back(randomizer);
    }
}

void AddGenerator(const LevelLook& look, const LevelValues& values) {
    auto& object = engine::SceneObject::Create("level_generator");
    auto& generator = object.AddComponent<game::LevelGenerator>();
    generator._settings = Settings(look, values);
    generator._levelNumber = values.levelNumber;
    generator._seed = tarnwick::Runtime::VariableRef<std::int32_t>::Of(*values.seed);
    generator._levelGenerated = tarnwick::Runtime::VariableRef<bool>::Of(*values.levelGenerated);

    AddRandomizers(object.AddComponent<game::LevelRandomizerSelector>());
    auto& skinner = object.AddComponent<game::LevelSkinner>();
    for (engine::Material* skin : look.skins) skinner._platformsMaterials.push_back({{skin}});
    auto& sky = object.AddComponent<game::SkyboxChanger>();
    sky._skyboxes = LevelProfiles::Skies();
    // The tower turns under a drag once the level has started.
    auto& rotator = object.AddComponent<game::LevelRotator>();
    auto& tap = object.AddComponent<TapToStart>();
    tap.request = values.levelStartRequest;
    auto& onStart = object.AddComponent<tarnwick::Runtime::EventListener<>>();
    onStart._events.emplace_back(*values.levelStart);
    engine::Ref<game::LevelRotator> turning(rotator);
    engine::Ref<TapToStart> tapping(tap);
    onStart._response.Add([turning, tapping] {
        if (turning) turning->SetControlsAllowed(true);
        // Once started, a tap has nothing left to ask for.
        if (tapping) tapping->SetListening(false);
    });
}

void AddCameraAndLight(const LevelLook& look) {
    // Above and outside the tower on the side the player falls, looking down at its top rings.
    auto& camera = engine::SceneObject::Create("main_camera").AddComponent<engine::Camera>();
    camera.SetMain(true);
    camera.SetFieldOfView(60.0f);
    camera.GetTransform().SetPosition({0.0f, 3.0f, -13.5f});
    camera.GetTransform().SetRotation(engine::EulerDegrees({26.0f, 0.0f, 0.0f}));

    auto& light = engine::SceneObject::Create("sun").AddComponent<engine::Light>();
    light.GetTransform().SetRotation(engine::EulerDegrees({50.0f, -25.0f, 0.0f}));
    light.SetIntensity(0.85f);

    engine::Atmosphere::SetSkybox(look.sky);
    engine::Atmosphere::SetFogDistances(22.0f, 70.0f);
}

}  // namespace

void RegisterLevelScenes(engine::Scenes& scenes, std::int32_t seed) {
    const LevelValues values = LevelValues::Get();
    values.seed->_value = seed;
    scenes.Register(kLevelScene, [](engine::Scene& /*scene*/) {
        const LevelLook look = LevelLook::Get();
        const LevelValues values = LevelValues::Get();
        AddCameraAndLight(look);
        AddGenerator(look, values);
    });
}

}  // namespace content
