#include "content/level/LevelBuilder.h"

#include <string>

#include "content/level/ElementTemplates.h"
#include "content/level/LevelCamera.h"
#include "content/level/LevelLook.h"
#include "content/level/LevelProfiles.h"
#include "content/level/LevelSounds.h"
#include "content/player/PlayerLook.h"
#include "content/player/PlayerTemplates.h"
#include "content/shared/LevelValues.h"
#include "engine/core/Runtime.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Light.h"
#include "framework/values/EventListener.h"
#include "game/level/GenerationSettings.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelProgress.h"
#include "game/level/LevelRandomizer.h"
#include "game/level/LevelRandomizerSelector.h"
#include "game/level/LevelRotator.h"
#include "game/level/LevelSkinner.h"
#include "game/level/SkyboxChanger.h"

namespace content {

namespace {

// The player starts above the start platform, on the line it falls along.
const engine::Vector3 kPlayerStart{0.0f, 1.6f, -2.4f};

// One settings asset per ring count, all sharing the element templates.
game::GenerationSettings& Settings(const LevelLook& look, const LevelValues& values,
                                   const LevelSounds& sounds, std::int32_t rings) {
    auto& assets = engine::Runtime::Current().Assets();
    const std::string name = "level/generation/rings_" + std::to_string(rings);
    if (auto* found = assets.Find<game::GenerationSettings>(name)) return *found;
    auto& s = assets.Create<game::GenerationSettings>(name);
    s.platfromsCount = rings;
    s.platform = ElementTemplates::Ring(look, sounds);
    s.multiplier = ElementTemplates::Gate(look, sounds);
    s.pillar = ElementTemplates::Pillar(look);
    s.startPlatform = ElementTemplates::Start(
        look, sounds, {values.levelState, values.levelStartRequest, values.levelStart});
    s.finishPlatform =
        ElementTemplates::Finish(look, {values.levelWin, sounds.truckStart, values.levelNumber});
    return s;
}

// The level's own profile is the selector's only choice: the curve, not a cycle, sets it.
void AddRandomizer(game::LevelRandomizerSelector& selector, const RandomizerProfile& profile) {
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

void AddLook(engine::SceneObject& object, const LevelLook& look, const LevelSetup& setup) {
    auto& skinner = object.AddComponent<game::LevelSkinner>();
    for (engine::Material* skin : look.skins) skinner._platformsMaterials.push_back({{skin}});
    skinner._forceSkin = setup.skin.has_value();
    skinner._skinId = setup.skin.value_or(0);
    auto& sky = object.AddComponent<game::SkyboxChanger>();
    sky._skyboxes = LevelProfiles::Skies();
    sky._forceSkybox = setup.sky.has_value();
    sky._forcedId = setup.sky.value_or(0);
}

// The tower turns under a drag from the level's start until it is won or lost.
void AddRotator(engine::SceneObject& object, const LevelValues& values) {
    auto& rotator = object.AddComponent<game::LevelRotator>();
    engine::Ref<game::LevelRotator> turning(rotator);
    auto& onStart = object.AddComponent<tarnwick::Runtime::EventListener<>>();
    onStart._events.emplace_back(*values.levelStart);
    onStart._response.Add([turning] {
        if (turning) turning->SetControlsAllowed(true);
    });
    auto& onEnd = object.AddComponent<tarnwick::Runtime::EventListener<>>();
    onEnd._events.emplace_back(*values.levelWin);
    onEnd._events.emplace_back(*values.levelFail);
    onEnd._response.Add([turning] {
        if (turning) turning->SetControlsAllowed(false);
    });
}

engine::SceneObject& AddGenerator(const LevelLook& look, const LevelValues& values,
                                  const LevelSounds& sounds, const LevelSetup& setup) {
    auto& object = engine::SceneObject::Create("level_generator");
    auto& generator = object.AddComponent<game::LevelGenerator>();
    generator._settings = Settings(look, values, sounds, setup.rings);
    generator._levelNumber = values.levelNumber;
    generator._seed = tarnwick::Runtime::VariableRef<std::int32_t>::Of(*values.seed);
    generator._levelGenerated = tarnwick::Runtime::VariableRef<bool>::Of(*values.levelGenerated);
    AddRandomizer(object.AddComponent<game::LevelRandomizerSelector>(), setup.profile);
    AddLook(object, look, setup);
    AddRotator(object, values);
    return object;
}

void AddPlayer(const LevelValues& values, const LevelSounds& sounds, const LevelSetup& setup,
               tarnwick::Runtime::Cameras::TriDimensional::CameraTarget& target) {
    PlayerWiring wiring;
    wiring.count = values.count;
    wiring.iconIndex = values.iconIndex;
    wiring.countPrefix = values.countPrefix;
    wiring.levelNumber = values.levelNumber;
    wiring.onLevelFail = values.levelFail;
    wiring.cameraTarget = &target;
    wiring.bounceSound = sounds.bounce;
    wiring.model = setup.model;
    wiring.seed = setup.seed;
    game::Player& player = engine::Instantiate(PlayerTemplates::Player(PlayerLook::Get(), wiring));
    player.GetTransform().SetPosition(kPlayerStart);
}

void AddLightAndSky(const LevelLook& look) {
    auto& light = engine::SceneObject::Create("sun").AddComponent<engine::Light>();
    light.GetTransform().SetRotation(engine::EulerDegrees({50.0f, -25.0f, 0.0f}));
    light.SetIntensity(0.85f);

    engine::Atmosphere::SetSkybox(look.sky);
    engine::Atmosphere::SetFogDistances(22.0f, 70.0f);
}

}  // namespace

engine::SceneObject& LevelBuilder::Build(const LevelSetup& setup) {
    const LevelLook look = LevelLook::Get();
    const LevelValues values = LevelValues::Get();
    const LevelSounds sounds = LevelSounds::Get();
    values.seed->SetValue(setup.seed);
    LevelSounds::Tune(sounds, setup.seed);
    AddLightAndSky(look);
    auto& target = LevelCamera::Add(kPlayerStart.y);
    engine::SceneObject& generator = AddGenerator(look, values, sounds, setup);
    AddPlayer(values, sounds, setup, target);
    game::LevelProgress::Add(*values.levelGenerated);
    return generator;
}

}  // namespace content
