#pragma once

namespace tarnwick::Runtime::ObjectPooling {

template <class T>
class Pool;

// An item that knows the pool it belongs to; pools tell it when they take it in.
template <class T>
class IPoolItem {
public:
    virtual ~IPoolItem() = default;
    // Null when no pool (or a pool that no longer exists) has taken the item.
    virtual ObjectPooling::Pool<T>* Pool() const = 0;
    virtual void SetPool(ObjectPooling::Pool<T>* pool) = 0;
};

}  // namespace tarnwick::Runtime::ObjectPooling
