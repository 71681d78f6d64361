#pragma once
#include "engine/core/Signal.h"
#include "framework/values/EventObjectBase.h"
#include "framework/values/IEventBinder.h"
#include "framework/values/ValueTraits.h"

namespace tarnwick::Runtime {

// An event asset: one part raises it, whoever bound to it handles it. Nothing is queued, so a
// raise with nobody bound is lost. EventObject<> carries no value; EventObject<T> carries a T.
template <class... T>
class EventObject;

template <>
class EventObject<> : public EventObjectBase, public IEventBinder<> {
public:
    // Subscribers in binding order, over the list as it stood when the raise began.
    void Invoke() override { _event.Invoke(); }

    engine::Sink<> Subscribers() override { return _event.Subscribers(); }

private:
    engine::Signal<EventObject> _event;
};

// Abstract: each payload type has its own event asset class.
template <class T>
class EventObject<T> : public EventObjectBase, public IEventBinder<T> {
public:
    using Callback = typename IEventBinder<T>::Callback;

    // Authored: the payload a raise without a value sends.
    T _invokeData{};

    // Passes `invokeData` on; `_invokeData` stays as authored.
    void Invoke(ValueIn<T> invokeData) { _event.Invoke(invokeData); }
    void Invoke() override { Invoke(_invokeData); }

    engine::Sink<ValueIn<T>> Subscribers() override { return _event.Subscribers(); }

protected:
    EventObject() = default;

private:
    engine::Signal<EventObject, ValueIn<T>> _event;
};

}  // namespace tarnwick::Runtime
