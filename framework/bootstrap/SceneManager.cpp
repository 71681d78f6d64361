#include "framework/bootstrap/SceneManager.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"

namespace tarnwick::Runtime {

namespace {

bool AllDone(const std::vector<std::shared_ptr<engine::PendingOperation>>& operations) {
    for (const auto& operation : operations)
        if (!operation->IsDone()) return false;
    return true;
}

}  // namespace

engine::Scenes& SceneManager::SceneService() {
    return engine::Runtime::Current().GetScenes();
}

void SceneManager::OnCreate() {
    if (!ClaimInstance()) return;
    _flow = StartRoutine(StartUp());
}

void SceneManager::CompleteLevel() {
    Raise(_events.beforeLevelCompleted);
    const std::int32_t completed = _values.levelsCompleted.Value();
    // The count stops at its largest value rather than wrapping to a negative one.
    if (completed < std::numeric_limits<std::int32_t>::max())
        _values.levelsCompleted.SetValue(completed + 1);
    Raise(_events.afterLevelCompleted);
}

void SceneManager::ReloadLevel() {
    Raise(_events.beforeLevelReload);
    LoadLevel(_values.currentLevelId.Value());
}

void SceneManager::LoadNextLevel() {
    LoadLevel(GetNextLevelId());
}

void SceneManager::LoadLevel(std::int32_t levelId) {
    if (!CheckLevel(levelId)) return;
    // Two overlapping switches would each load a level scene; the later request waits instead.
    if (IsSwitching()) {
        _queuedLevelId = levelId;
        LogEvent("Level with id " + std::to_string(levelId) +
                     " will load once the level switch in progress ends",
                 EventType::Regural);
        return;
    }
    // A request left over from a flow that was cut short is older than this one.
    _queuedLevelId.reset();
    BeginSwitch(levelId);
}

bool SceneManager::CheckLevel(std::int32_t levelId) const {
    if (levelId < 0 || static_cast<std::size_t>(levelId) >= _levels.size())
        throw std::out_of_range("Level id " + std::to_string(levelId) +
                                " is outside the level list of " + std::to_string(_levels.size()) +
                                " levels");
    if (!_levels[static_cast<std::size_t>(levelId)].empty()) return true;
    LogEvent("Level with id " + std::to_string(levelId) + " not found", EventType::Error);
    return false;
}

void SceneManager::BeginSwitch(std::int32_t levelId) {
    _flow = StartRoutine(SwitchLevel(levelId, _levels[static_cast<std::size_t>(levelId)]));
}

std::int32_t SceneManager::GetNextLevelId() const {
    // Widened, so that the largest id wraps to level 0 instead of overflowing.
    const std::int64_t next = static_cast<std::int64_t>(_values.currentLevelId.Value()) + 1;
    return next < static_cast<std::int64_t>(_levels.size()) ? static_cast<std::int32_t>(next) : 0;
}

void SceneManager::LogEvent(const std::string& text, EventType type) const {
    if (!_settings.logEventsToConsole) return;
    switch (type) {
        case EventType::Error:
            engine::Log::Error(text);
            return;
        case EventType::Warning:
            engine::Log::Warning(text);
            return;
        case EventType::Regural:
            break;
    }
    engine::Log::Info(text);
}

void SceneManager::LoadScene(const std::string& sceneName, engine::SceneLoadMode mode) const {
    LogEvent(sceneName + " scene loaded", EventType::Regural);
    SceneService().Load(sceneName, mode);
}

std::shared_ptr<engine::PendingOperation> SceneManager::UnloadScene(
    const std::string& sceneName) const {
    LogEvent("Scene " + sceneName + " is unloading...", EventType::Regural);
    return SceneService().UnloadAsync(sceneName);
}

void SceneManager::Raise(const engine::Ref<EventObject<>>& event) {
    if (event) event->Invoke();
}

std::int32_t SceneManager::StartLevelId() const {
    const std::int32_t stored = _values.currentLevelId.Value();
    const bool listed = stored >= 0 && static_cast<std::size_t>(stored) < _levels.size();
    // With no levels at all there is nothing to fall back to; LoadLevel reports that.
    if (listed || _levels.empty()) return stored;
    LogEvent("Stored level id " + std::to_string(stored) + " is outside the level list of " +
                 std::to_string(_levels.size()) + " levels; starting at level 0",
             EventType::Warning);
    return 0;
}

void SceneManager::EndFlow() {
    _flow = {};
    if (!_queuedLevelId) return;
    const std::int32_t next = *std::exchange(_queuedLevelId, std::nullopt);
    LoadLevel(next);
}

std::vector<std::shared_ptr<engine::PendingOperation>> SceneManager::UnloadAllButInitializeScene(
    bool& initializeSceneLoaded) const {
    std::vector<std::shared_ptr<engine::PendingOperation>> unloads;
    const std::string& initializeScene = _baseScenes.initializeScene;
    const std::vector<engine::Scene*> loaded = SceneService().LoadedScenes();
    for (std::size_t i = loaded.size(); i-- > 0;) {
        if (!initializeScene.empty() && loaded[i]->Name() == initializeScene) {
            initializeSceneLoaded = true;
            continue;
        }
        // The engine keeps its last scene; the single-mode load of the start-up replaces it.
        if (auto unload = SceneService().UnloadAsync(loaded[i]->Name()))
            unloads.push_back(std::move(unload));
    }
    return unloads;
}

engine::Routine SceneManager::StartUp() {
    bool initializeSceneLoaded = false;
    const auto unloads = UnloadAllButInitializeScene(initializeSceneLoaded);
    co_await engine::Until([&] { return AllDone(unloads); });

    if (!initializeSceneLoaded && !_baseScenes.initializeScene.empty())
        LoadScene(_baseScenes.initializeScene, engine::SceneLoadMode::Single);
    if (_settings.loadUI && !_baseScenes.uiScene.empty())
        LoadScene(_baseScenes.uiScene, engine::SceneLoadMode::Additive);
    co_await engine::NextFrame();

    // The first switch is a flow of its own; requests that came during the start-up stay queued
    // behind it.
    const std::int32_t levelId = StartLevelId();
    _flow = {};
    if (CheckLevel(levelId)) BeginSwitch(levelId);
    if (!IsSwitching()) EndFlow();
}

engine::Routine SceneManager::SwitchLevel(std::int32_t levelId, std::string levelScene) {
    engine::SceneLoadMode mode = engine::SceneLoadMode::Additive;
    if (!_currentLevel.empty()) {
        const std::string previous = _currentLevel;
        if (SceneService().FindScene(previous) == nullptr) {
            // Unloaded by someone else: there is nothing to wait for.
            LogEvent(previous + " is no longer loaded", EventType::Regural);
        } else if (auto unload = UnloadScene(previous)) {
            co_await engine::Until([&] { return unload->IsDone(); });
            co_await engine::NextFrame();
            LogEvent(previous + " is unloaded", EventType::Regural);
        } else {
            // It is the engine's last scene, which it does not unload: the next level replaces it.
            mode = engine::SceneLoadMode::Single;
        }
    }
    _currentLevel = levelScene;
    co_await StartRoutine(LoadLevelScene(levelId, std::move(levelScene), mode));
    EndFlow();
}

engine::Routine SceneManager::LoadLevelScene(std::int32_t levelId, std::string levelScene,
                                             engine::SceneLoadMode mode) {
    LoadScene(levelScene, mode);
    co_await engine::NextFrame();
    // A load asked for after this frame's scene point arrives a frame later; an unknown scene
    // never does (the engine has said so already).
    const auto arrived = [&] {
        return SceneService().FindScene(levelScene) != nullptr ||
               !SceneService().IsRegistered(levelScene);
    };
    co_await engine::Until(arrived);
    engine::Scene* scene = SceneService().FindScene(levelScene);
    if (scene == nullptr) co_return;
    SceneService().SetActiveScene(*scene);
    _values.currentLevelId.SetValue(levelId);
    Raise(_events.afterLevelLoad);
}

}  // namespace tarnwick::Runtime
