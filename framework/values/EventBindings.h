#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "framework/values/IEventBinder.h"

namespace tarnwick::Runtime {

// The bindings a component makes when it activates, undone together when it deactivates. Exactly
// these are removed, whatever the component's fields say by then, so that no event or value asset
// keeps calling a component that may be gone. The vector keeps its capacity, so a component that
// toggles often stops allocating after its first activation.
template <class... T>
class EventBindings {
public:
    using Callback = typename IEventBinder<T...>::Callback;

    EventBindings() = default;
    EventBindings(const EventBindings&) = delete;
    EventBindings& operator=(const EventBindings&) = delete;
    ~EventBindings() { UnbindAll(); }

    // MissingReferenceError for an empty binder; nothing is recorded then.
    void Bind(const engine::Ref<IEventBinder<T...>>& binder, const Callback& callback) {
        binder->BindEvent(callback);
        _bound.push_back({binder, callback});
    }

    void UnbindAll() {
        for (const Binding& binding : _bound)
            if (binding.binder) binding.binder->UnbindEvent(binding.callback);
        _bound.clear();
    }

    bool Empty() const { return _bound.empty(); }

private:
    struct Binding {
        engine::Ref<IEventBinder<T...>> binder;
        Callback callback;
    };
    std::vector<Binding> _bound;
};

}  // namespace tarnwick::Runtime
