#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Sink.h"
#include "engine/core/Subscription.h"
#include "framework/values/ValueTraits.h"

namespace tarnwick::Runtime {

// Everything that calls subscribers: IEventBinder<> for parameterless events, IEventBinder<T> for
// events and value assets that pass a T. Unbinding removes one binding of an equal callback; the
// subscription that binding returned removes exactly that one.
template <class... T>
class IEventBinder {
public:
    using Callback = engine::Delegate<void(ValueIn<T>...)>;

    virtual ~IEventBinder() = default;
    virtual engine::Sink<ValueIn<T>...> Subscribers() = 0;

    engine::Subscription BindEvent(const Callback& callback) { return Subscribers().Add(callback); }
    void UnbindEvent(const Callback& callback) { Subscribers().Remove(callback); }
};

}  // namespace tarnwick::Runtime
