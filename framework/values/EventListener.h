#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "framework/values/DataObject.h"
#include "framework/values/EventBindings.h"
#include "framework/values/EventObject.h"
#include "framework/values/IEventBinder.h"

namespace tarnwick::Runtime {

enum class EventBinderType : std::int32_t { EventObject = 0, DataObject = 1 };

// Forwards events to an authored response while the component is active: it binds on activation,
// in array order, and unbinds on deactivation. Every array entry must be set. Deactivation undoes
// the bindings activation made, even if the arrays or the binder type changed in between.
template <class... T>
class EventListener;

template <>
class EventListener<> : public engine::Component {
public:
    // Authored.
    std::vector<engine::Ref<EventObject<>>> _events;
    engine::Signal<EventListener> _response;

    void OnActivate() override;
    void OnDeactivate() override;

    // Public so that authored callbacks can run the response too.
    void OnInvoke();

private:
    EventBindings _bindings;
};

// Abstract: each value type has its listener class.
template <class T>
class EventListener<T> : public engine::Component {
public:
    using Callback = typename IEventBinder<T>::Callback;

    // Authored.
    EventBinderType _binderType = EventBinderType::EventObject;
    std::vector<engine::Ref<EventObject<T>>> _eventObjects;
    std::vector<engine::Ref<DataObject<T>>> _dataObjects;
    engine::Signal<EventListener, ValueIn<T>> _response;

    // Binding does not pass the current value of a value asset on.
    void OnActivate() override {
        if (_binderType == EventBinderType::DataObject)
            BindAll(_dataObjects);
        else
            BindAll(_eventObjects);
    }
    void OnDeactivate() override { _bindings.UnbindAll(); }

    virtual void OnInvoke(ValueIn<T> data) { _response.Invoke(data); }

protected:
    EventListener() = default;

private:
    template <class Binder>
    void BindAll(const std::vector<engine::Ref<Binder>>& binders) {
        const auto callback = Callback::template Of<&EventListener::OnInvoke>(this);
        for (const auto& binder : binders) _bindings.Bind(binder, callback);
    }

    EventBindings _bindings;
};

}  // namespace tarnwick::Runtime
