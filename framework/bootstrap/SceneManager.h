#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/PendingOperation.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scenes.h"
#include "framework/bootstrap/MonoSingleton.h"
#include "framework/values/EventObject.h"
#include "framework/values/VariableRef.h"

namespace tarnwick::Runtime {

// Owns the arrangement of scenes: an initialization scene and a user-interface scene that stay
// loaded for the whole run, and exactly one level scene at a time, swapped on request. At start it
// clears away whatever is loaded, brings in the two base scenes and then the stored level.
//
// Its scene object must survive its own start-up: it is either persistent or part of the
// initialization scene.
//
// One level flow runs at a time (the start-up, or one switch). A LoadLevel that arrives while one
// runs waits for it to end; of several such requests only the newest is kept.
class SceneManager final : public Singletons::MonoSingleton<SceneManager> {
public:
    enum class EventType : std::int32_t { Regural = 0, Error = 1, Warning = 2 };

    class Settings {
    public:
        // False silences every line, errors included.
        bool logEventsToConsole = true;
        bool loadUI = true;
    };

    // Raised at level-flow points; empty fields are skipped.
    struct Events {
        engine::Ref<EventObject<>> afterLevelLoad;
        engine::Ref<EventObject<>> beforeLevelCompleted;
        engine::Ref<EventObject<>> afterLevelCompleted;
        engine::Ref<EventObject<>> beforeLevelReload;
    };

    // An empty name means there is no such scene.
    struct BaseScenes {
        std::string initializeScene;
        std::string uiScene;
    };

    struct Values {
        VariableRef<std::int32_t> currentLevelId;
        VariableRef<std::int32_t> levelsCompleted;
    };

    // Authored.
    Settings _settings;
    Events _events;
    BaseScenes _baseScenes;
    // Scene names of the levels; the index is the level id.
    std::vector<std::string> _levels;
    Values _values;

    // The level scene now loaded (or being loaded); empty until the first switch starts.
    const std::string& CurrentLevel() const { return _currentLevel; }
    // True while the start-up or a level switch runs.
    bool IsSwitching() const { return _flow.IsRunning(); }

    // Counts a completed level between its two events; loads nothing.
    void CompleteLevel();
    void ReloadLevel();
    // After the last level comes level 0.
    void LoadNextLevel();
    // std::out_of_range for an id outside the level list; an error line for an empty entry.
    void LoadLevel(std::int32_t levelId);

    void OnCreate() override;

private:
    std::int32_t GetNextLevelId() const;
    void LogEvent(const std::string& text, EventType type) const;
    // Both log first and then act; a load takes effect at the frame's scene point.
    void LoadScene(const std::string& sceneName, engine::SceneLoadMode mode) const;
    std::shared_ptr<engine::PendingOperation> UnloadScene(const std::string& sceneName) const;
    static void Raise(const engine::Ref<EventObject<>>& event);
    static engine::Scenes& SceneService();
    // Throws for an id outside the list; false, with the error line, for an empty entry.
    bool CheckLevel(std::int32_t levelId) const;
    void BeginSwitch(std::int32_t levelId);
    // Starts unloading every loaded scene but the initialization scene, and says whether that
    // one is loaded.
    std::vector<std::shared_ptr<engine::PendingOperation>> UnloadAllButInitializeScene(
        bool& initializeSceneLoaded) const;

    engine::Routine StartUp();
    engine::Routine SwitchLevel(std::int32_t levelId, std::string levelScene);
    engine::Routine LoadLevelScene(std::int32_t levelId, std::string levelScene,
                                   engine::SceneLoadMode mode);
    // The stored level id, or 0 with a warning when the stored one is not in the level list.
    std::int32_t StartLevelId() const;
    // The running flow hands over to the request that waited for it, if any.
    void EndFlow();

    std::string _currentLevel;
    engine::RoutineHandle _flow;
    std::optional<std::int32_t> _queuedLevelId;
};

}  // namespace tarnwick::Runtime
