#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace tarnwick::Runtime::ObjectPooling {

// What a pool needs to know about its item type: components and bare transforms.
template <class T>
struct PoolItemTraits {
    static_assert(std::is_base_of_v<engine::Component, T>, "pool items are components");
    static engine::SceneObject& ObjectOf(T& item) { return item.Owner(); }
    static engine::Transform& TransformOf(T& item) { return item.GetTransform(); }
    static const std::shared_ptr<engine::ObjectLife>& LifeOf(T& item) { return item.Life(); }
};

template <>
struct PoolItemTraits<engine::Transform> {
    static engine::SceneObject& ObjectOf(engine::Transform& item) { return item.Owner(); }
    static engine::Transform& TransformOf(engine::Transform& item) { return item; }
    static const std::shared_ptr<engine::ObjectLife>& LifeOf(engine::Transform& item) {
        return item.Owner().Life();
    }
};

// A checked reference to a pool item. It reads empty once the item (for a transform: its scene
// object) was destroyed, so a pool never touches an item whose memory may be gone.
template <class T>
class ItemRef {
public:
    ItemRef() = default;
    ItemRef(T& item) : _ptr(&item), _life(PoolItemTraits<T>::LifeOf(item)) {}

    explicit operator bool() const { return _ptr != nullptr && _life && _life->alive; }
    T* Get() const { return *this ? _ptr : nullptr; }
    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }
    bool Is(const T* item) const { return item != nullptr && Get() == item; }
    bool IsAlive() const { return static_cast<bool>(*this); }
    friend bool operator==(const ItemRef& a, const ItemRef& b) { return a.Get() == b.Get(); }

private:
    T* Checked() const {
        if (!*this) throw engine::MissingReferenceError("the pooled item was destroyed");
        return _ptr;
    }

    T* _ptr = nullptr;
    std::shared_ptr<engine::ObjectLife> _life;
};

}  // namespace tarnwick::Runtime::ObjectPooling
