#pragma once
#include <memory>
#include <utility>

#include "engine/core/Asset.h"
#include "engine/core/Errors.h"
#include "framework/pooling/Pool.h"

namespace tarnwick::Runtime::ObjectPooling {

// A data-asset face for a pool that several scene objects share. The asset owns the pool it is
// given; every operation forwards to it and throws MissingReferenceError while there is none.
template <class T>
class PoolObject : public engine::Asset {
public:
    void SetPool(std::unique_ptr<ObjectPooling::Pool<T>> pool) { _pool = std::move(pool); }
    ObjectPooling::Pool<T>* Pool() const { return _pool.get(); }

    const std::vector<ItemRef<T>>& Items() const { return Checked().Items(); }
    const std::vector<ItemRef<T>>& OutOfPoolItems() const { return Checked().OutOfPoolItems(); }
    T& Get(engine::Transform* parent = nullptr) { return Checked().Get(parent); }
    bool Add(T& poolObject, bool forceParent, bool keepActive) {
        return Checked().Add(poolObject, forceParent, keepActive);
    }
    void ReturnAllObjectsToPool(bool forceParent, bool keepActive) {
        Checked().ReturnAllObjectsToPool(forceParent, keepActive);
    }

protected:
    PoolObject() = default;

private:
    ObjectPooling::Pool<T>& Checked() const {
        if (!_pool) throw engine::MissingReferenceError("'" + Name() + "' has no pool");
        return *_pool;
    }

    std::unique_ptr<ObjectPooling::Pool<T>> _pool;
};

}  // namespace tarnwick::Runtime::ObjectPooling
