/*
 * Keeps the owning list of a scene's roots: Adopt takes an object over with its subtree, while
 * DestroyAllObjects just requests destruction and leaves the freeing to later.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(Key, std::string name, bool persistent)
    : Object(std::move(name)), _persistent(persistent) {}

Scene::~Scene() = default;

// Destroyed roots stay in `_roots` until they are released, so RootCount and Root may still
// include them.
std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (auto& root : _roots)
        if (root->IsAlive()) roots.push_back(root.get());
    return roots;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    object->_transform._parent = nullptr;
    object->SetSceneRecursive(this);
    _roots.push_back(std::move(object));
}

void Scene::DestroyAllObjects() {
    for (auto& root : _roots) Destroy(root.get());
}

}  // namespace engine
