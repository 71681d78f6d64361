#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "framework/pooling/IPoolItem.h"
#include "framework/pooling/ItemRef.h"

namespace tarnwick::Runtime::ObjectPooling {

// Reusable scene objects made from a template. Waiting items are inactive in Items() (the last one
// goes out next); handed-out items are active in OutOfPoolItems(), oldest first. An item is in at
// most one list. The pool never destroys an item: an item whose scene object is destroyed simply
// drops out of both lists.
//
// The pool of a live object: the object itself, when it is active, becomes the first item; copies
// come from the template. Pools are not copyable or movable, since items point back at them.
template <class T>
class PoolBase {
public:
    using Callback = std::function<void(T&)>;
    using Traits = PoolItemTraits<T>;
    static constexpr int DEFAULT_SIZE = 200;

    virtual ~PoolBase() { _life->alive = false; }
    PoolBase(const PoolBase&) = delete;
    PoolBase& operator=(const PoolBase&) = delete;

    // Where new items are made. Without a given parent (or once it was destroyed) a holder object
    // named after the template plus "_pool" is made and kept across scene loads.
    engine::Transform& Parent() {
        if (_parent) return _parent->GetTransform();
        engine::SceneObject& holder = engine::SceneObject::Create(TemplateName() + "_pool");
        engine::Runtime::Current().GetScenes().MakePersistent(holder);
        _parent = &holder;
        return holder.GetTransform();
    }

    int TotalCount() const {
        DropAbsentItems();
        return static_cast<int>(_pool.size() + _outOfPoolItems.size());
    }
    const std::vector<ItemRef<T>>& Items() const {
        DropAbsentItems();
        return _pool;
    }
    const std::vector<ItemRef<T>>& OutOfPoolItems() const {
        DropAbsentItems();
        return _outOfPoolItems;
    }
    // Waiting items first, then the handed-out ones.
    std::vector<ItemRef<T>> AllItems() const {
        DropAbsentItems();
        std::vector<ItemRef<T>> all(_pool);
        all.insert(all.end(), _outOfPoolItems.begin(), _outOfPoolItems.end());
        return all;
    }
    const Callback& OnNewItemSpawned() const { return _onItemFirstSpawn; }
    int Size() const { return _size; }

    virtual T& Get(engine::Transform* parent = nullptr) = 0;

    // Takes the object in (also one that did not come from this pool); false when it already
    // waits here, and then nothing changes.
    virtual bool Add(T& poolObject, bool forceParent, bool keepActive) {
        DropAbsentItems();
        if (IndexOf(_pool, poolObject) >= 0) return false;
        if (forceParent) Traits::TransformOf(poolObject).SetParent(&Parent(), true);
        if (!keepActive) Traits::ObjectOf(poolObject).SetActive(false);
        _pool.push_back(ItemRef<T>(poolObject));
        if (int at = IndexOf(_outOfPoolItems, poolObject); at >= 0)
            _outOfPoolItems.erase(_outOfPoolItems.begin() + at);
        return true;
    }

    // Last to first, so that the waiting list ends up in the reverse of the given order.
    void Add(std::span<T* const> poolObjects, bool forceParent, bool keepActive) {
        for (auto it = poolObjects.rbegin(); it != poolObjects.rend(); ++it)
            if (*it != nullptr) Add(**it, forceParent, keepActive);
    }

    // Afterwards the first item ever handed out is the next to go out again.
    void ReturnAllObjectsToPool(bool forceParent, bool keepActive) {
        DropAbsentItems();
        // Each Add takes its item off this very list; walking down keeps the index valid.
        for (std::size_t i = _outOfPoolItems.size(); i-- > 0;) {
            if (i >= _outOfPoolItems.size()) continue;
            Add(*_outOfPoolItems[i], forceParent, keepActive);
        }
    }

    // Lets the item go without deactivating or destroying it.
    bool Remove(T& item) {
        DropAbsentItems();
        if (int at = IndexOf(_pool, item); at >= 0) {
            _pool.erase(_pool.begin() + at);
        } else if (int out = IndexOf(_outOfPoolItems, item); out >= 0) {
            _outOfPoolItems.erase(_outOfPoolItems.begin() + out);
        } else {
            return false;
        }
        if constexpr (std::is_polymorphic_v<T>)
            if (auto* known = dynamic_cast<IPoolItem<T>*>(&item)) known->SetPool(nullptr);
        return true;
    }

    // A new copy under Parent() at the template's local placement, after the first-spawn callback.
    T& SpawnItem() {
        if (!_poolItem)
            throw std::logic_error("pool '" + TemplateName() + "' has no template to copy");
        T& item = engine::BuildFrom(_poolItem, &Parent());
        if (_onItemFirstSpawn) _onItemFirstSpawn(item);
        return item;
    }

    // Items keep this to tell whether their pool still exists.
    const std::shared_ptr<engine::ObjectLife>& Life() const { return _life; }

protected:
    PoolBase(engine::Template<T> poolItem, T* liveItem, engine::Transform* poolParent, int size,
             Callback onItemFirstSpawn)
        : _size(size),
          _poolItem(std::move(poolItem)),
          _onItemFirstSpawn(std::move(onItemFirstSpawn)) {
        if (liveItem != nullptr) _liveItem = ItemRef<T>(*liveItem);
        if (poolParent != nullptr) _parent = &poolParent->Owner();
    }

    // The construction steps that use overridable operations; the most derived constructor runs
    // them, so that its own Add and Get take part.
    void Fill(bool fillAtCreation) {
        int remaining = _size;
        if (T* live = _liveItem.Get();
            live != nullptr && Traits::ObjectOf(*live).IsActiveInTree()) {
            if (_onItemFirstSpawn) _onItemFirstSpawn(*live);
            if (Add(*live, true, false)) --remaining;
        }
        if (!fillAtCreation) return;
        for (int i = 0; i < remaining; ++i) Get(nullptr);
    }

    // Get without the telling; `made` runs on every new item before it goes into the pool.
    template <class Made>
    T& TakeItem(engine::Transform* parent, Made&& made) {
        DropAbsentItems();
        if (_pool.empty()) {
            T* item = nullptr;
            if (static_cast<int>(_outOfPoolItems.size()) < _size) {
                item = &SpawnItem();
                made(*item);
            } else if (!_outOfPoolItems.empty()) {
                item = _outOfPoolItems.back().Get();
                _outOfPoolItems.pop_back();
            } else {
                throw std::out_of_range("pool '" + TemplateName() + "' has a size of " +
                                        std::to_string(_size) + " and no item to hand out");
            }
            Add(*item, false, false);
        }
        ItemRef<T> taken = std::move(_pool.back());
        _pool.pop_back();
        _outOfPoolItems.push_back(taken);
        Traits::ObjectOf(*taken).SetActive(true);
        if (parent != nullptr) Traits::TransformOf(*taken).SetParent(parent, true);
        return *taken;
    }

private:
    std::string TemplateName() const {
        if (T* live = _liveItem.Get()) return Traits::ObjectOf(*live).Name();
        return _poolItem.Name();
    }

    static int IndexOf(const std::vector<ItemRef<T>>& list, const T& item) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].Get() == &item) return static_cast<int>(i);
        return -1;
    }

    // Items destroyed without telling the pool (plain components, bare transforms) go here.
    void DropAbsentItems() const {
        std::erase_if(_pool, [](const ItemRef<T>& r) { return !r.IsAlive(); });
        std::erase_if(_outOfPoolItems, [](const ItemRef<T>& r) { return !r.IsAlive(); });
    }

    int _size = DEFAULT_SIZE;
    engine::Template<T> _poolItem;
    ItemRef<T> _liveItem;
    mutable std::vector<ItemRef<T>> _pool;
    mutable std::vector<ItemRef<T>> _outOfPoolItems;
    Callback _onItemFirstSpawn;
    engine::Ref<engine::SceneObject> _parent;
    std::shared_ptr<engine::ObjectLife> _life = std::make_shared<engine::ObjectLife>();
};

}  // namespace tarnwick::Runtime::ObjectPooling
