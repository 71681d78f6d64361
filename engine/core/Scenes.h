#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PendingOperation.h"
#include "engine/core/Scene.h"
#include "engine/core/Signal.h"
#include "engine/core/Sink.h"

namespace engine {

class SceneObject;

enum class SceneLoadMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

// The scene service: named scene builders, loading and unloading, the active scene and the
// persistent scene whose objects survive every load.
class Scenes {
public:
    Scenes();
    ~Scenes();
    Scenes(const Scenes&) = delete;
    Scenes& operator=(const Scenes&) = delete;

    void Register(const std::string& name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const;

    // Takes effect at the frame's scene point (after the routine pass). Single unloads every
    // loaded scene first and makes the new one active; Additive keeps them and the active one.
    // An unknown name is an error line and nothing happens.
    void Load(const std::string& name, SceneLoadMode mode = SceneLoadMode::Single);
    // Null when the scene is not loaded or is the only loaded one; otherwise an operation that
    // reports done at the next frame's scene point. The objects go at this frame's scene point.
    std::shared_ptr<PendingOperation> UnloadAsync(const std::string& name);

    Scene& ActiveScene() const { return _active != nullptr ? *_active : *_persistent; }
    bool SetActiveScene(Scene& scene);
    // Loaded scenes in load order, without the persistent one.
    std::vector<Scene*> LoadedScenes() const;
    int SceneCount() const { return static_cast<int>(_loaded.size()); }
    Scene* FindScene(const std::string& name) const;
    Scene& PersistentScene() const { return *_persistent; }
    // Moves the object's root to the persistent scene.
    void MakePersistent(SceneObject& object);

    // Notifications for the framework; run right after the change took effect.
    Sink<Scene&, SceneLoadMode> SceneLoaded() { return _sceneLoaded.Subscribers(); }
    Sink<Scene&> SceneUnloaded() { return _sceneUnloaded.Subscribers(); }

private:
    // The frame loop drives the pending loads and the releases; a new scene object asks where
    // it goes.
    friend class Runtime;
    friend class SceneObject;

    // Where a new parentless object goes: the scene being built, else the active scene.
    Scene& CreationScene() const {
        if (_building != nullptr) return *_building;
        return _active != nullptr ? *_active : *_persistent;
    }
    void ApplyPending();
    // Releases the memory of unloaded scenes; after the objects' destruction pass.
    void ReleaseUnloaded();
    void UnloadEverything();

    struct Pending {
        bool load;
        std::string name;
        SceneLoadMode mode;
        Scene* scene;
        std::shared_ptr<PendingOperation> operation;
    };

    void LoadNow(const std::string& name, SceneLoadMode mode);
    void UnloadNow(Scene& scene);
    std::unique_ptr<Scene> MakeScene(const std::string& name, bool persistent);

    std::map<std::string, SceneBuilder> _builders;
    std::vector<std::unique_ptr<Scene>> _loaded;
    std::vector<std::unique_ptr<Scene>> _unloaded;
    std::unique_ptr<Scene> _persistent;
    Scene* _active = nullptr;
    Scene* _building = nullptr;
    std::vector<Pending> _pending;
    std::vector<std::shared_ptr<PendingOperation>> _completeNextFrame;
    Signal<Scenes, Scene&, SceneLoadMode> _sceneLoaded;
    Signal<Scenes, Scene&> _sceneUnloaded;
};

}  // namespace engine
