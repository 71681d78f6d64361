#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/values/RuntimeCollection.h"

namespace tarnwick::Runtime {

// A component that is listed in `_collection` while it is active. T is the component's own type
// (class Enemy : public RuntimeCollectionEntry<Enemy>), defined before its collection class, which
// needs to know that entries are engine objects. Overrides of OnActivate and OnDeactivate call
// these.
template <class T>
class RuntimeCollectionEntry : public engine::Component {
public:
    // Authored; may be empty.
    engine::Ref<RuntimeCollection<T>> _collection;

    void OnActivate() override {
        if (!_collection) return;
        _entered = _collection;
        _entered->AddItem(Self(), true, false);
    }

    // Leaves the collection it entered, even if `_collection` was changed meanwhile, so that no
    // collection keeps an entry that is gone.
    void OnDeactivate() override {
        if (!_entered) return;
        auto entered = _entered;
        _entered = nullptr;
        entered->RemoveItem(Self(), true);
    }

protected:
    RuntimeCollectionEntry() = default;

private:
    engine::Ref<T> Self() { return engine::Ref<T>(static_cast<T*>(this)); }

    engine::Ref<RuntimeCollection<T>> _entered;
};

}  // namespace tarnwick::Runtime
