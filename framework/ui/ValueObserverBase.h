#pragma once
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace tarnwick::Runtime::UI {

// An on-screen component that shows a value asset and follows it while active.
class ValueObserverBase : public engine::Component {
public:
    // Authored: fired after every update that the observer displays.
    engine::Signal<ValueObserverBase> _onValueChanged;

protected:
    ValueObserverBase() = default;
    void InvokeValueChanged() const { _onValueChanged.Invoke(); }
};

}  // namespace tarnwick::Runtime::UI
