#include "content/init/InitScene.h"

#include "content/init/GameAudio.h"
#include "content/init/GameMusic.h"
#include "content/level/GameLevels.h"
#include "content/saving/GameSaves.h"
#include "content/shared/GameAssets.h"
#include "content/ui/GatePopups.h"
#include "content/ui/UiScene.h"
#include "engine/core/SceneObject.h"
#include "framework/bootstrap/FramerateAdjuster.h"
#include "framework/bootstrap/SOSInitializer.h"
#include "framework/bootstrap/SceneManager.h"
#include "framework/values/BoolEventListener.h"
#include "framework/values/EventListener.h"
#include "game/feedback/AnalyticsManager.h"
#include "game/feedback/VibrationSettingsUpdater.h"

namespace content {

namespace {

using tarnwick::Runtime::EventListener;
using tarnwick::Runtime::EventObject;
using tarnwick::Runtime::SceneManager;
using tarnwick::Runtime::VariableRef;

constexpr int kTargetFramerate = 60;

// The first list comes to life when the scene is built, before any other scene's objects. The
// saves come first: the level id, the level count and the switches are loaded before the audio
// manager and the scene manager read them.
void AddInitializer(const GameAudio& audio) {
    auto& object = engine::SceneObject::Create(InitNames::kSingletons);
    auto& initializer = object.Attach<tarnwick::Runtime::Singletons::SOSInitializer>();
    initializer._awake.emplace_back(&GameSaves());
    initializer._awake.emplace_back(audio.manager);
    initializer._awake.emplace_back(GatePopups::Manager());
    object.Attach<tarnwick::Runtime::FramerateAdjuster>().targetFramerate = kTargetFramerate;
}

SceneManager& AddSceneManager(const GameAssets& game) {
    auto& manager = engine::SceneObject::Create(InitNames::kSceneManager).Attach<SceneManager>();
    manager._events = {engine::Ref<EventObject<>>(game.afterLevelLoad),
                       engine::Ref<EventObject<>>(game.beforeLevelCompleted),
                       engine::Ref<EventObject<>>(game.afterLevelCompleted),
                       engine::Ref<EventObject<>>(game.beforeLevelReload)};
    manager._baseScenes = {kInitScene, kUiScene};
    manager._levels = GameLevels::SceneNames();
    manager._values.currentLevelId = VariableRef<std::int32_t>::Of(*game.currentLevelId);
    manager._values.levelsCompleted = VariableRef<std::int32_t>::Of(*game.levelsCompleted);
    return manager;
}

game::AnalyticsManager& AddFeedback(const GameAssets& game) {
    auto& object = engine::SceneObject::Create(InitNames::kAnalytics);
    auto& analytics = object.Attach<game::AnalyticsManager>();
    analytics._levelNumber = VariableRef<std::int32_t>::Of(*game.level.levelNumber);
    // Its lines are information lines; the console shows them only when asked to.
    analytics._logEventsToConsole = true;
    object.Attach<game::VibrationSettingsUpdater>()._state =
        engine::Ref<tarnwick::Runtime::DataObject<bool>>(game.hapticsOn);
    return analytics;
}

template <class F>
void On(engine::SceneObject& object, EventObject<>& event, F response) {
    auto& listener = object.Attach<EventListener<>>();
    listener._events.emplace_back(event);
    listener._response.Add(std::move(response));
}

// Start, win and fail go to analytics; a win counts at once, so that progress is never lost on
// the win panel; the panels' buttons go on to the next level or play the same one again. Any
// sound switch that changes reaches the mixer.
void AddLevelFlow(const GameAssets& game, SceneManager& manager,
                  game::AnalyticsManager& analytics) {
    auto& object = engine::SceneObject::Create(InitNames::kLevelFlow);
    engine::Ref<SceneManager> scenes(manager);
    engine::Ref<game::AnalyticsManager> report(analytics);
    On(object, *game.level.levelStart, [report] {
        if (report) report->SendLevelStartEvent();
    });
    On(object, *game.level.levelWin, [report, scenes] {
        if (report) report->SendLevelWinEvent();
        if (scenes) scenes->CompleteLevel();
    });
    On(object, *game.level.levelFail, [report] {
        if (report) report->SendLevelFailEvent();
    });
    On(object, *game.nextLevelRequest, [scenes] {
        if (scenes) scenes->LoadNextLevel();
    });
    On(object, *game.retryRequest, [scenes] {
        if (scenes) scenes->ReloadLevel();
    });
    auto& switches = object.Attach<tarnwick::Runtime::BoolEventListener>();
    switches._binderType = tarnwick::Runtime::EventBinderType::DataObject;
    for (auto* value : {game.soundOn, game.musicOn, game.effectsOn, game.interfaceSoundsOn})
        switches._dataObjects.emplace_back(value);
    engine::Ref<EventObject<>> refresh(game.audioSettingsChanged);
    switches._response.Add([refresh](bool) {
        if (refresh) refresh->Invoke();
    });
}

void BuildInitScene() {
    const GameAssets game = GameAssets::Get();
    const GameAudio audio = GameAudio::Get();
    AddInitializer(audio);
    // The init scene stays loaded for the whole run, and the music with it.
    GameMusic::Add(*audio.music);
    SceneManager& manager = AddSceneManager(game);
    AddLevelFlow(game, manager, AddFeedback(game));
}

}  // namespace

void RegisterGameScenes(engine::Scenes& scenes, std::optional<std::int32_t> firstSeed) {
    scenes.Register(kInitScene, [](engine::Scene& /*scene*/) { BuildInitScene(); });
    RegisterUiScene(scenes);
    GameLevels::Register(scenes, firstSeed);
}

}  // namespace content
