/*
 * Creates scene objects in a tree, carries activation down it, attaches components and takes
 * subtrees apart. Whether an object is active in the tree is cached on it, so a change of its own
 * flag or its parent's state has to pass through RecomputeActivation. Destruction is split: a
 * request only queues the object with the runtime, while teardown and the removal of dead
 * components are separate calls.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"

namespace engine {

SceneObject::SceneObject(Key, std::string name) : Object(std::move(name)), _transform(*this) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    auto object = std::make_unique<SceneObject>(Key{}, std::move(name));
    SceneObject& ref = *object;
    if (parent != nullptr) {
        SceneObject& above = parent->Owner();
        ref._transform._parent = parent;
        ref._scene = above._scene;
        // The own flag starts true, so the parent's state alone decides; a root keeps the default,
        // true.
        ref._activeInTree = above._activeInTree;
        parent->AddChild(std::move(object));
    } else {
        Runtime::Current().GetScenes().CreationScene().Adopt(std::move(object));
    }
    return ref;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Transform* parent = _transform.Parent();
    // A root counts as having an active parent.
    RecomputeActivation(parent == nullptr || parent->Owner().IsActiveInTree());
}

void SceneObject::RecomputeActivation(bool parentActive) {
    const bool now = _activeSelf && parentActive;
    // An unchanged result ends the descent: switching on a child of an inactive parent gives true
    // && false = false, as before, so nothing below is touched.
    if (now == _activeInTree) return;
    _activeInTree = now;
    // Index loops: callbacks may add components or children; those start in the right state.
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->Sync();
    // Passes the field, not `now`, because a component's callback may have switched this object
    // again.
    for (std::size_t i = 0; i < _transform._children.size(); ++i)
        _transform._children[i]->RecomputeActivation(_activeInTree);
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A scene object's layer must be in the range [0...31]");
        return;
    }
    _layer = layer;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component, StepMask steps) {
    Component& c = *component;
    c._owner = this;
    // Owner and steps must be set before the component is deferred or awakened.
    c._steps = steps;
    // Most objects carry a handful of components: room for them at once instead of 1, 2, 4.
    if (_components.empty()) _components.reserve(kTypicalComponents);
    _components.push_back(std::move(component));
    Runtime& runtime = Runtime::Current();
    // Pending until the outermost build scope closes.
    if (runtime.IsBuilding()) {
        runtime.DeferUntilBuilt(c);
        return;
    }
    c.Awaken();
}

void SceneObject::OnDestructionRequested() {
    for (std::size_t i = 0; i < _components.size(); ++i) Destroy(_components[i].get());
    for (std::size_t i = 0; i < _transform._children.size(); ++i)
        Destroy(_transform._children[i].get());
    Runtime::Current().ScheduleDestroy(*this);
}

void SceneObject::RunTeardown() {
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->RunTeardown();
    for (std::size_t i = 0; i < _transform._children.size(); ++i)
        _transform._children[i]->RunTeardown();
}

void SceneObject::RemoveDeadComponents() {
    // Erasing frees the component, so a dead one stays listed until its teardown has run.
    std::erase_if(_components, [](const std::unique_ptr<Component>& c) {
        return !c->IsAlive() && c->Stage() == LifecycleStage::TornDown;
    });
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _transform._children) child->SetSceneRecursive(scene);
}

}  // namespace engine
