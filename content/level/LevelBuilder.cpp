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
#include "engine/render/ParticleSystem.h"
#include "framework/values/EventListener.h"
#include "game/level/GenerationSettings.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelProgress.h"
#include "game/level/LevelRandomizer.h"
#include "game/level/LevelRandomizerSelector.h"
#include "game/level/LevelRotator.h"
#include "game/level/LevelSkinner.h"
#include "game/level/SkyboxChanger.h"
#include "game/level/TowerTurning.h"
#include "game/platforms/WinCelebration.h"
#include "game/player/FailReport.h"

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
    auto& randomizer = object.Attach<game::LevelRandomizer>();
    randomizer._startMultipliersConstraints = profile.start;
    randomizer._multipliersConstraints = profile.regular;
    randomizer._platformsNumber = profile.platformNumbers;
    // The level summary in the log is how a seed's level is reproduced and compared.
    randomizer._logLevelInfo = true;
    selector._randomizers.emplace_back(randomizer);
}

void AddLook(engine::SceneObject& object, const LevelLook& look, const LevelSetup& setup) {
    auto& skinner = object.Attach<game::LevelSkinner>();
    for (engine::Material* skin : look.skins) skinner._platformsMaterials.push_back({{skin}});
    skinner._forceSkin = setup.skin.has_value();
    skinner._skinId = setup.skin.value_or(0);
    auto& sky = object.Attach<game::SkyboxChanger>();
    sky._skyboxes = LevelProfiles::Skies();
    sky._forceSkybox = setup.sky.has_value();
    sky._forcedId = setup.sky.value_or(0);
}

// The tower turns under a drag from the level's start until it is won or lost, and stands
// while play is paused.
void AddRotator(engine::SceneObject& object, const LevelValues& values) {
    auto& rotator = object.Attach<game::LevelRotator>();
    auto& turning = object.Attach<game::TowerTurning>();
    turning.rotator = rotator;
    turning.paused = *values.paused;
    turning.turnSpeed = *values.turnSpeed;
    engine::Ref<game::TowerTurning> control(turning);
    auto& onStart = object.Attach<tarnwick::Runtime::EventListener<>>();
    onStart._events.emplace_back(*values.levelStart);
    onStart._response.Add([control] {
        if (control) control->Begin();
    });
    auto& onEnd = object.Attach<tarnwick::Runtime::EventListener<>>();
    onEnd._events.emplace_back(*values.levelWin);
    onEnd._events.emplace_back(*values.levelFail);
    onEnd._response.Add([control] {
        if (control) control->End();
    });
}

engine::SceneObject& AddGenerator(const LevelLook& look, const LevelValues& values,
                                  const LevelSounds& sounds, const LevelSetup& setup) {
    auto& object = engine::SceneObject::Create("level_generator");
    auto& generator = object.Attach<game::LevelGenerator>();
    generator._settings = Settings(look, values, sounds, setup.rings);
    generator._levelNumber = values.levelNumber;
    generator._seed = tarnwick::Runtime::VariableRef<std::int32_t>::Of(*values.seed);
    generator._levelGenerated = tarnwick::Runtime::VariableRef<bool>::Of(*values.levelGenerated);
    AddRandomizer(object.Attach<game::LevelRandomizerSelector>(), setup.profile);
    AddLook(object, look, setup);
    AddRotator(object, values);
    return object;
}

game::Player& AddPlayer(const LevelValues& values, const LevelSounds& sounds,
                        const LevelSetup& setup,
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
    game::Player& player = engine::BuildFrom(PlayerTemplates::Player(PlayerLook::Get(), wiring));
    player.GetTransform().SetPosition(kPlayerStart);
    return player;
}

// Big and bright enough to read at the camera's distance over any ring's colour: white flying
// up and out from where the body died, turning to the red of the gates that kill as it fades.
engine::ParticleSystem& DeathBurst(engine::SceneObject& object, std::int32_t seed) {
    auto& burst = object.Attach<engine::ParticleSystem>();
    constexpr int kParticles = 90;
    constexpr float kSeconds = 1.0f;
    burst.main.playOnActivate = false;
    burst.main.duration = kSeconds;
    burst.main.startLifetime = {kSeconds * 0.6f, kSeconds};
    burst.main.startSpeed = {3.0f, 7.0f};
    burst.main.startSize = {0.18f, 0.34f};
    burst.main.startColor = engine::Color::White();
    burst.main.gravityScale = 0.8f;
    burst.main.maxParticles = kParticles;
    burst.shape.shape = engine::ParticleShape::Hemisphere;
    burst.emission.bursts.push_back({0.0f, kParticles, 1, 0.01f});
    burst.lifetimeFade.colorEnabled = true;
    burst.lifetimeFade.endColor = {1.0f, 0.2f, 0.15f, 0.0f};
    burst.SetRandomSeed(seed);
    return burst;
}

// On the player's death: the cause in words for the fail panel, and a burst where it died.
void AddFailReport(const LevelValues& values, const LevelSetup& setup, game::Player& player) {
    auto& object = engine::SceneObject::Create("fail_report");
    auto& report = object.Attach<game::FailReport>();
    report.player = player;
    report.hint = *values.failHint;
    report.burst = DeathBurst(object, setup.seed);
    engine::Ref<game::FailReport> reporting(report);
    auto& onFail = object.Attach<tarnwick::Runtime::EventListener<>>();
    onFail._events.emplace_back(*values.levelFail);
    onFail._response.Add([reporting] {
        if (reporting) reporting->Report();
    });
}

void AddLightAndSky(const LevelLook& look) {
    auto& light = engine::SceneObject::Create("sun").Attach<engine::Light>();
    light.GetTransform().SetRotation(engine::EulerDegrees({50.0f, -25.0f, 0.0f}));
    light.SetIntensity(0.85f);

    engine::Atmosphere::SetSkybox(look.sky);
    engine::Atmosphere::SetFogDistances(22.0f, 70.0f);
}

// On the win: confetti over the truck.
void AddCelebration(const LevelValues& values, const LevelSetup& setup) {
    game::WinCelebration& celebration = game::WinCelebration::Add(setup.seed);
    engine::Ref<game::WinCelebration> celebrating(celebration);
    auto& onWin = celebration.Owner().Attach<tarnwick::Runtime::EventListener<>>();
    onWin._events.emplace_back(*values.levelWin);
    onWin._response.Add([celebrating] {
        if (celebrating) celebrating->Celebrate();
    });
}

}  // namespace

engine::SceneObject& LevelBuilder::Build(const LevelSetup& setup) {
    const LevelLook look = LevelLook::Get();
    const LevelValues values = LevelValues::Get();
    const LevelSounds sounds = LevelSounds::Get();
    // However long the screens before it stood, a level meets its physics steps at the same
    // moments, so that it plays alike whether a run started with it or not.
    engine::Runtime::Current().RestartPhysicsClock();
    values.seed->SetValue(setup.seed);
    LevelSounds::Tune(sounds, setup.seed);
    AddLightAndSky(look);
    auto& target = LevelCamera::Add(kPlayerStart.y);
    engine::SceneObject& generator = AddGenerator(look, values, sounds, setup);
    game::Player& player = AddPlayer(values, sounds, setup, target);
    AddFailReport(values, setup, player);
    AddCelebration(values, setup);
    game::LevelProgress::Add(*values.levelGenerated);
    return generator;
}

}  // namespace content
