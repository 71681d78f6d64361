/*
 * Keeps the registered scene builders and the loaded scenes, and turns load and unload requests
 * into changes at one point of the frame. Load and UnloadAsync just queue; ApplyPending later
 * works through the queue in order with LoadNow and UnloadNow. An unloaded scene moves to
 * `_unloaded` and keeps its memory until the runtime has torn down its objects and calls
 * ReleaseUnloaded. The persistent scene is held apart from the loaded ones, so a Single load
 * leaves it alone.
 */
#include "engine/core/Scenes.h"

#include <algorithm>
#include <utility>

#include "engine/core/BuildScope.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"

namespace engine {

Scenes::Scenes() {
    _persistent = MakeScene("persistent", true);
    // Objects made before any scene is loaded (tests, start-up code) need a home.
    _loaded.push_back(MakeScene("untitled", false));
    _active = _loaded.back().get();
}

Scenes::~Scenes() = default;

std::unique_ptr<Scene> Scenes::MakeScene(const std::string& name, bool persistent) {
    return std::make_unique<Scene>(Scene::Key{}, name, persistent);
}

void Scenes::Register(const std::string& name, SceneBuilder builder) {
    _builders[name] = std::move(builder);
}

bool Scenes::IsRegistered(const std::string& name) const {
    return _builders.count(name) != 0;
}

void Scenes::Load(const std::string& name, SceneLoadMode mode) {
    // Checked when queuing, so that the builder look-up in LoadNow finds an entry.
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    _pending.push_back({true, name, mode, nullptr, nullptr});
}

// Returns null for an unknown name or when too few scenes would remain. With A and B loaded,
// unloading A is accepted; a request for B in the same frame then counts one remaining scene and
// is refused.
std::shared_ptr<PendingOperation> Scenes::UnloadAsync(const std::string& name) {
    Scene* scene = FindScene(name);
    if (scene == nullptr) return nullptr;
    int remaining = 0;
    for (auto& loaded : _loaded) {
        bool leaving = std::any_of(_pending.begin(), _pending.end(), [&](const Pending& p) {
            return !p.load && p.scene == loaded.get();
        });
        if (!leaving && loaded->IsAlive()) ++remaining;
    }
    if (remaining <= 1) return nullptr;
    auto operation = std::make_shared<PendingOperation>();
    _pending.push_back({false, name, SceneLoadMode::Additive, scene, operation});
    return operation;
}

bool Scenes::SetActiveScene(Scene& scene) {
    if (!scene.IsAlive() || scene.IsPersistent()) return false;
    _active = &scene;
    return true;
}

std::vector<Scene*> Scenes::LoadedScenes() const {
    std::vector<Scene*> scenes;
    for (auto& scene : _loaded) scenes.push_back(scene.get());
    return scenes;
}

Scene* Scenes::FindScene(const std::string& name) const {
    for (auto& scene : _loaded)
        if (scene->Name() == name) return scene.get();
    return nullptr;
}

// Moves the whole hierarchy the object belongs to, from its root down, because a scene owns roots.
void Scenes::MakePersistent(SceneObject& object) {
    Transform& root = object.GetTransform().Root();
    SceneObject& top = root.Owner();
    if (&top.GetScene() == _persistent.get()) return;
    _persistent->Adopt(root.DetachFromOwnerList());
}

void Scenes::ApplyPending() {
    // Completes the unloads applied by the previous call, so a waiter resumes after the
    // destruction pass that followed them.
    auto finished = std::move(_completeNextFrame);
    _completeNextFrame.clear();
    for (auto& operation : finished) operation->Complete();

    // Loads may queue further loads from their builders; those wait for the next frame.
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& p : pending) {
        if (p.load) {
            LoadNow(p.name, p.mode);
        } else {
            // An earlier Single load in this batch may have unloaded the scene already. Its
            // operation is completed next frame all the same.
            bool stillLoaded = std::any_of(_loaded.begin(), _loaded.end(),
                                           [&](auto& s) { return s.get() == p.scene; });
            if (stillLoaded) UnloadNow(*p.scene);
            _completeNextFrame.push_back(p.operation);
        }
    }
}

void Scenes::UnloadNow(Scene& scene) {
    auto it =
        std::find_if(_loaded.begin(), _loaded.end(), [&](auto& s) { return s.get() == &scene; });
    if (it == _loaded.end()) return;
    // Ownership is held here while the scene leaves `_loaded`, then passes to `_unloaded`, so the
    // reference given to the unload listeners stays valid.
    std::unique_ptr<Scene> owned = std::move(*it);
    _loaded.erase(it);
    owned->DestroyAllObjects();
    Destroy(owned.get());
    if (_active == &scene) _active = _loaded.empty() ? nullptr : _loaded.front().get();
    _unloaded.push_back(std::move(owned));
    _sceneUnloaded.Invoke(scene);
}

void Scenes::LoadNow(const std::string& name, SceneLoadMode mode) {
    // Unloading the last scene leaves `_active` null; the new scene then takes its place below.
    if (mode == SceneLoadMode::Single)
        while (!_loaded.empty()) UnloadNow(*_loaded.back());
    _loaded.push_back(MakeScene(name, false));
    Scene& scene = *_loaded.back();
    if (mode == SceneLoadMode::Single || _active == nullptr) _active = &scene;
    {
        // The components the builder adds wait until this scope closes, so none wakes in a
        // half-built scene. When this is the outermost scope, they are awake before the load
        // listeners run.
        BuildScope scope;
        Scene* outer = std::exchange(_building, &scene);
        try {
            _builders.at(name)(scene);
        } catch (const std::exception& e) {
            // A scene whose builder throws stays loaded with whatever it had built.
            Log::Error("Scene '" + name + "' failed to build: " + e.what());
        }
        _building = outer;
    }
    _sceneLoaded.Invoke(scene, mode);
}

void Scenes::ReleaseUnloaded() {
    _unloaded.clear();
}

void Scenes::UnloadEverything() {
    while (!_loaded.empty()) UnloadNow(*_loaded.back());
    _persistent->DestroyAllObjects();
    // Cleared last, so requests queued by unload listeners are dropped too.
    _pending.clear();
}

}  // namespace engine
