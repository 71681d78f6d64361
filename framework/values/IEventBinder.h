#pragma once
#include "engine/core/Delegate.h"
#include "framework/values/ValueTraits.h"

namespace tarnwick::Runtime {

// Everything that calls subscribers: IEventBinder<> for parameterless events, IEventBinder<T> for
// events and value assets that pass a T. Unbinding removes one binding of an equal callback.
template <class... T>
class IEventBinder {
public:
    using Callback = engine::Delegate<void(ValueIn<T>...)>;

    virtual ~IEventBinder() = default;
    virtual void BindEvent(const Callback& callback) = 0;
    virtual void UnbindEvent(const Callback& callback) = 0;
};

}  // namespace tarnwick::Runtime
