#pragma once
#include <type_traits>
#include <utility>

#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "framework/pooling/IPoolItem.h"
#include "framework/pooling/PoolBase.h"

namespace tarnwick::Runtime::ObjectPooling {

// The pool for component types; items that implement IPoolItem<T> are told which pool they are in.
// Pool<engine::Transform> is the same pool for bare transforms, without the telling.
//
// Get: when nothing waits, a new item is made while fewer than Size() are out, otherwise the most
// recently handed-out item is taken back (deactivated) and handed out again. The item comes off
// the end of the waiting list, goes to the end of the handed-out list and is activated.
template <class T>
class Pool final : public PoolBase<T> {
    using Base = PoolBase<T>;

public:
    using typename Base::Callback;
    static constexpr bool kTellsItems = !std::is_same_v<T, engine::Transform>;

    explicit Pool(engine::Template<T> poolObject, engine::Transform* poolParent = nullptr)
        : Pool(std::move(poolObject), poolParent, Base::DEFAULT_SIZE, {}, false) {}
    Pool(engine::Template<T> poolObject, engine::Transform* poolParent, int size,
         Callback onFirstItemSpawn, bool fillAtCreation)
        : Base(std::move(poolObject), nullptr, poolParent, size, std::move(onFirstItemSpawn)) {
        this->Fill(fillAtCreation);
    }

    // A live object: when it is active it becomes the first item; copies come from `copies`.
    Pool(T& liveObject, engine::Template<T> copies, engine::Transform* poolParent = nullptr,
         int size = Base::DEFAULT_SIZE, Callback onFirstItemSpawn = {}, bool fillAtCreation = false)
        : Base(std::move(copies), &liveObject, poolParent, size, std::move(onFirstItemSpawn)) {
        this->Fill(fillAtCreation);
    }

    T& Get(engine::Transform* parent = nullptr) override {
        return this->TakeItem(parent, [this](T& made) { Tell(made); });
    }

    bool Add(T& poolObject, bool forceParent, bool keepActive) override {
        const bool added = Base::Add(poolObject, forceParent, keepActive);
        if (added) Tell(poolObject);
        return added;
    }
    using Base::Add;

private:
    void Tell(T& item) {
        if constexpr (kTellsItems)
            if (auto* known = dynamic_cast<IPoolItem<T>*>(&item)) known->SetPool(this);
    }
};

using TransformPool = Pool<engine::Transform>;

}  // namespace tarnwick::Runtime::ObjectPooling
