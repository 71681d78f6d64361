#include "content/level/LevelScene.h"

#include "content/level/GameLevels.h"
#include "content/level/LevelBuilder.h"
#include "content/level/LevelCurve.h"
#include "content/level/LevelSounds.h"
#include "content/player/PlayerModels.h"
#include "content/shared/LevelValues.h"
#include "content/ui/CountLabel.h"
#include "engine/core/SceneObject.h"
#include "framework/audio/DefaultAudioPlayer.h"
#include "framework/values/EventListener.h"
#include "game/ui/TapToStart.h"

namespace content {

namespace {

// The standalone level has no audio manager beside it, so it plays its own effects.
void AddSoundPlayer(const LevelSounds& sounds) {
    auto& object = engine::SceneObject::Create("sound");
    auto& player = object.Attach<tarnwick::Runtime::Audio::DefaultAudioPlayer>();
    for (LevelSound sound : {LevelSound::Bounce, LevelSound::Shatter, LevelSound::GatePositive,
                             LevelSound::GateNegative, LevelSound::TruckStart})
        player._events.emplace_back(sounds.Event(sound));
}

// Any tap asks for the start; once started, a tap has nothing left to ask for.
void AddStartTap(engine::SceneObject& generator, const LevelValues& values) {
    auto& tap = generator.Attach<game::TapToStart>();
    tap.request = values.levelStartRequest;
    engine::Ref<game::TapToStart> tapping(tap);
    auto& onStart = generator.Attach<tarnwick::Runtime::EventListener<>>();
    onStart._events.emplace_back(*values.levelStart);
    onStart._response.Add([tapping] {
        if (tapping) tapping->SetListening(false);
    });
}

}  // namespace

void RegisterLevelScenes(engine::Scenes& scenes, std::int32_t seed) {
    const LevelValues values = LevelValues::Get();
    values.seed->_value = seed;
    // The seed and the level number are read when the scene is built, so a test or the host
    // may change them between registration and load.
    scenes.Register(kLevelScene, [](engine::Scene& /*scene*/) {
        const LevelValues values = LevelValues::Get();
        LevelSetup setup;
        setup.seed = values.seed->Value();
        const std::int32_t number = values.levelNumber->Value();
        setup.model = PlayerModels::ForLevel(number);
        setup.rings = LevelCurve::Rings(number);
        setup.profile = LevelCurve::Profile(number, setup.model == PlayerModel::SingleCharacter);
        GameLevels::FitRings(number, setup);
        engine::SceneObject& generator = LevelBuilder::Build(setup);
        AddStartTap(generator, values);
        CountLabel::Add(*values.count, *values.countPrefix);
        AddSoundPlayer(LevelSounds::Get());
    });
}

}  // namespace content
