#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Collider;
}

namespace tarnwick::Runtime::Interactions {

// Answers for the contacts of one collider with the component that owns it, so that whoever
// touches the collider can get a typed owner (a class or an interface the owner implements).
//
// Owner() is the owning component; this hides Component::Owner(), so the hitbox's own scene
// object is reached as engine::Component::Owner().
class Hitbox final : public engine::Component {
public:
    engine::Ref<engine::Collider> collider;

    engine::Component* Owner() const { return _owner.Get(); }
    // The owner is set and its component still exists.
    bool HasOwner() const { return static_cast<bool>(_owner); }
    template <class T>
    void SetOwner(T* owner) {
        _owner = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(owner));
    }

    template <class T>
    bool TryGetOwner(T*& owner) const {
        owner = HasOwner() ? dynamic_cast<T*>(_owner.Get()) : nullptr;
        return owner != nullptr;
    }
    // The hitbox on `other` itself (not on its parents or children), then its owner as a T.
    template <class T>
    static bool TryGetOwner(const engine::SceneObject& other, T*& owner) {
        const Hitbox* hitbox = other.FindComponent<Hitbox>();
        if (hitbox != nullptr && hitbox->TryGetOwner(owner)) return true;
        owner = nullptr;
        return false;
    }

private:
    engine::Ref<engine::Component> _owner;
};

}  // namespace tarnwick::Runtime::Interactions
