#pragma once
#include <string>

#include "engine/core/Signal.h"
#include "framework/values/DataObjectBase.h"
#include "framework/values/IEventBinder.h"
#include "framework/values/ValueTraits.h"

namespace tarnwick::Runtime {

// A named value asset shared by components in any scene. Change subscribers run synchronously
// inside the write, in binding order, over the list as it stood when the notification began.
template <class T>
class DataObject : public DataObjectBase, public IEventBinder<T> {
public:
    using Callback = typename IEventBinder<T>::Callback;

    // Authored.
    std::string _developmentDescription;
    bool _readonly = false;
    T _value{};

    bool Readonly() const { return _readonly; }

    virtual const T& Value() const { return _value; }
    virtual void SetValue(ValueIn<T> value) { TrySetValue(value); }

    void InvokeUpdate() override {
        if (_onValueChanged.Count() == 0) return;
        // A copy: a subscriber that writes again must not change what the later ones are told.
        const T current = Value();
        _onValueChanged.Invoke(current);
    }

    engine::Sink<ValueIn<T>> Subscribers() override { return _onValueChanged.Subscribers(); }

    explicit operator T() const { return Value(); }
    virtual std::string ToString() const { return ToText(Value()); }

protected:
    // False, and nothing happens, for an equal value (read-only or not); false with an error line
    // for any other value on a read-only asset.
    virtual bool TrySetValue(ValueIn<T> value) {
        if (ValuesEqual(value, _value)) return false;
        if (_readonly) {
            LogReadonlyRefusal();
            return false;
        }
        _value = value;
        InvokeUpdate();
        return true;
    }

    engine::Signal<DataObject, ValueIn<T>> _onValueChanged;
};

}  // namespace tarnwick::Runtime
