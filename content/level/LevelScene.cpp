#include "content/level/LevelScene.h"

#include <string>

#include "content/level/CountLabel.h"
#include "content/level/ElementTemplates.h"
#include "content/level/LevelCamera.h"
#include "content/level/LevelLook.h"
#include "content/level/LevelProfiles.h"
#include "content/level/LevelProgress.h"
#include "content/level/LevelSounds.h"
#include "content/level/LevelValues.h"
#include "content/level/TapToStart.h"
#include "content/player/PlayerLook.h"
#include "content/player/PlayerModels.h"
#include "content/player/PlayerTemplates.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "framework/audio/DefaultAudioPlayer.h"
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

// The player starts above the start platform, on the line it falls along.
const engine::Vector3 kPlayerStart{0.0f, 1.6f, -2.4f};

game::GenerationSettings& Settings(const LevelLook& look, const LevelValues& values,
                                   const LevelSounds& sounds) {
    auto& assets = engine::Runtime::Current().Assets();
    if (auto* found = assets.Find<game::GenerationSettings>("level/generation")) return *found;
    auto& s = assets.Create<game::GenerationSettings>("level/generation");
    s.platform = ElementTemplates::Ring(look, sounds);
    s.multiplier = ElementTemplates::Gate(look, sounds);
    s.pillar = ElementTemplates::Pillar(look);
    s.startPlatform = ElementTemplates::Start(
        look, sounds, {values.levelState, values.levelStartRequest, values.levelStart});
    s.finishPlatform =
        ElementTemplates::Finish(look, {values.levelWin, sounds.truckStart, values.levelNumber});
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

void AddGenerator(const LevelLook& look, const LevelValues& values, const LevelSounds& sounds) {
    auto& object = engine::SceneObject::Create("level_generator");
    auto& generator = object.AddComponent<game::LevelGenerator>();
    generator._settings = Settings(look, values, sounds);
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
    // Won or lost, the tower stays as it is.
    auto& onEnd = object.AddComponent<tarnwick::Runtime::EventListener<>>();
    onEnd._events.emplace_back(*values.levelWin);
    onEnd._events.emplace_back(*values.levelFail);
    onEnd._response.Add([turning] {
        if (turning) turning->SetControlsAllowed(false);
    });
}

void AddPlayer(const LevelValues& values, const LevelSounds& sounds,
               tarnwick::Runtime::Cameras::TriDimensional::CameraTarget& target) {
    PlayerWiring wiring;
    wiring.count = values.count;
    wiring.iconIndex = values.iconIndex;
    wiring.countPrefix = values.countPrefix;
    wiring.levelNumber = values.levelNumber;
    wiring.onLevelFail = values.levelFail;
    wiring.cameraTarget = &target;
    wiring.bounceSound = sounds.bounce;
    wiring.model = PlayerModels::ForLevel(values.levelNumber->Value());
    wiring.seed = values.seed->Value();
    game::Player& player = engine::Instantiate(PlayerTemplates::Player(PlayerLook::Get(), wiring));
    player.GetTransform().SetPosition(kPlayerStart);
}

// Until a fuller audio manager takes over, the level plays its own effects.
void AddSoundPlayer(const LevelSounds& sounds) {
    auto& object = engine::SceneObject::Create("sound");
    auto& player = object.AddComponent<tarnwick::Runtime::Audio::DefaultAudioPlayer>();
    for (LevelSound sound : {LevelSound::Bounce, LevelSound::Shatter, LevelSound::GatePositive,
                             LevelSound::GateNegative, LevelSound::TruckStart})
        player._events.emplace_back(sounds.Event(sound));
}

void AddLightAndSky(const LevelLook& look) {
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
        const LevelSounds sounds = LevelSounds::Get();
        LevelSounds::Tune(sounds, values.seed->Value());
        AddLightAndSky(look);
        auto& target = LevelCamera::Add(kPlayerStart.y);
        AddGenerator(look, values, sounds);
        AddPlayer(values, sounds, target);
        CountLabel::Add(*values.count, *values.countPrefix);
        LevelProgress::Add(*values.levelGenerated);
        AddSoundPlayer(sounds);
    });
}

}  // namespace content
