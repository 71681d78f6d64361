#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;

// A loaded scene: a named list of root objects. Scenes are Objects so that a Ref<Scene> reads
// empty after the scene was unloaded.
class Scene final : public Object {
    struct Key {};

public:
    Scene(Key, std::string name, bool persistent);
    ~Scene() override;

    bool IsPersistent() const { return _persistent; }
    bool IsLoaded() const { return IsAlive(); }
    int RootCount() const { return static_cast<int>(_roots.size()); }
    SceneObject& Root(int index) const { return *_roots[index]; }
    // Live root objects in order.
    std::vector<SceneObject*> RootObjects() const;

private:
    friend class Scenes;
    friend class Transform;
    friend class SceneObject;

    void Adopt(std::unique_ptr<SceneObject> object);
    void DestroyAllObjects();

    bool _persistent;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace engine
