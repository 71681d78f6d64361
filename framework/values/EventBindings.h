#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SubscriptionScope.h"
#include "framework/values/IEventBinder.h"

namespace tarnwick::Runtime {

// The bindings a component makes when it activates, undone together when it deactivates. Exactly
// these are removed, whatever the component's fields say by then, so that no event or value asset
// keeps calling a component that may be gone. One set may hold bindings to binders of any type.
class EventBindings {
public:
    // MissingReferenceError for an empty binder; nothing is recorded then.
    template <class Binder>
    void Bind(const engine::Ref<Binder>& binder, const typename Binder::Callback& callback) {
        _subscriptions.Add(binder->BindEvent(callback));
    }

    void UnbindAll() { _subscriptions.CancelAll(); }
    bool Empty() const { return _subscriptions.Empty(); }

private:
    engine::SubscriptionScope _subscriptions;
};

}  // namespace tarnwick::Runtime
