#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A node of a scene: a name, an active flag, a transform and an ordered list of components.
class SceneObject final : public Object {
    struct Key {};

public:
    // New objects without a parent go into the active scene.
    static SceneObject& Create(std::string name, Transform* parent = nullptr);

    SceneObject(Key, std::string name);
    ~SceneObject() override;

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }

    bool ActiveSelf() const { return _activeSelf; }
    bool IsActiveInTree() const { return _activeInTree; }
    void SetActive(bool active);

    // Hidden objects are the engine's helpers: they stay out of screenshots of the hierarchy and
    // out of name look-ups, but run like any other object.
    bool Hidden() const { return _hidden; }
    void SetHidden(bool hidden) { _hidden = hidden; }
    // 0..31; physics masks and ray casts filter by it.
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    template <class T, class... Args>
    T& Attach(Args&&... args);

    // The first component of type T (or derived from it, or implementing it), or null.
    template <class T>
    T* FindComponent() const;
    template <class T>
    bool TryFindComponent(T*& out) const {
        out = FindComponent<T>();
        return out != nullptr;
    }
    template <class T>
    void FindComponents(std::vector<T*>& out) const;
    // This object first, then the children depth first; components in order on each object.
    template <class T>
    void FindComponentsInSubtree(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindComponentsInSubtree(bool includeInactive = false) const {
        std::vector<T*> out;
        FindComponentsInSubtree(out, includeInactive);
        return out;
    }
    template <class T>
    T* FindComponentInSubtree(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* FindComponentUpward() const;

    int ComponentCount() const { return static_cast<int>(_components.size()); }
    Component& ComponentAt(int index) const { return *_components[index]; }

    // Runs `call` on every live component, ignoring the active and enabled state (contact
    // messages reach disabled components too, so that they can switch themselves on).
    template <class F>
    void ForEachComponent(F&& call) const {
        for (std::size_t i = 0; i < _components.size(); ++i)
            if (_components[i]->IsAlive()) call(*_components[i]);
    }

protected:
    void OnDestructionRequested() override;

private:
    friend class Transform;
    friend class Scene;
    friend class Runtime;

    void AttachComponent(std::unique_ptr<Component> component, StepMask steps);
    void RecomputeActivation(bool parentActive);
    void MarkSubtreeDead();
    void RunTeardown();
    void RemoveDeadComponents();
    void SetSceneRecursive(Scene* scene);

    static constexpr std::size_t kTypicalComponents = 4;

    Transform _transform;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInTree = true;
    bool _hidden = false;
    // Torn down and about to be released by the destruction pass.
    bool _releasing = false;
    int _layer = 0;
};

// --- templates

template <class T, class... Args>
T& SceneObject::Attach(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "Attach needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component), StepsOf<T>());
    return ref;
}

template <class T>
T* SceneObject::FindComponent() const {
    for (auto& c : _components) {
        if (!c->IsAlive()) continue;
        if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
void SceneObject::FindComponents(std::vector<T*>& out) const {
    for (auto& c : _components) {
        if (!c->IsAlive()) continue;
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
}

template <class T>
void SceneObject::FindComponentsInSubtree(std::vector<T*>& out, bool includeInactive) const {
    if (!IsAlive() || (!includeInactive && !_activeInTree)) return;
    FindComponents(out);
    for (int i = 0; i < _transform.ChildCount(); ++i)
        _transform.Child(i).Owner().FindComponentsInSubtree(out, includeInactive);
}

template <class T>
T* SceneObject::FindComponentInSubtree(bool includeInactive) const {
    if (!IsAlive() || (!includeInactive && !_activeInTree)) return nullptr;
    if (T* own = FindComponent<T>()) return own;
    for (int i = 0; i < _transform.ChildCount(); ++i)
        if (T* found = _transform.Child(i).Owner().FindComponentInSubtree<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T>
T* SceneObject::FindComponentUpward() const {
    for (const Transform* t = &_transform; t != nullptr; t = t->Parent())
        if (T* found = t->Owner().FindComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* Component::FindComponent() const {
    return Owner().FindComponent<T>();
}

}  // namespace engine
