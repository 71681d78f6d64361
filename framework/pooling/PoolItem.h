#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "framework/pooling/IPoolItem.h"
#include "framework/pooling/Pool.h"

namespace tarnwick::Runtime::ObjectPooling {

// A component that knows its pool: it can return itself, and it leaves the pool when destroyed.
template <class T>
class PoolItem : public engine::Component, public IPoolItem<T> {
public:
    ObjectPooling::Pool<T>* Pool() const override {
        return _poolLife && _poolLife->alive ? _pool : nullptr;
    }
    void SetPool(ObjectPooling::Pool<T>* pool) override {
        _pool = pool;
        _poolLife = pool != nullptr ? pool->Life() : nullptr;
    }

    // Deactivates the item and lets it wait in its pool. Throws when no pool has taken it.
    virtual void ReturnToPool() {
        ObjectPooling::Pool<T>* pool = Pool();
        if (pool == nullptr)
            throw engine::MissingReferenceError("'" + Owner().Name() +
                                                "' has no pool to return to");
        pool->Add(Self(), false, false);
    }

    void OnDestruction() override {
        if (ObjectPooling::Pool<T>* pool = Pool()) pool->Remove(Self());
    }

private:
    T& Self() { return dynamic_cast<T&>(*this); }

    ObjectPooling::Pool<T>* _pool = nullptr;
    std::shared_ptr<engine::ObjectLife> _poolLife;
};

}  // namespace tarnwick::Runtime::ObjectPooling
