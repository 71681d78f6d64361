#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/ValueObserverBase.h"
#include "framework/values/DataObject.h"
#include "framework/values/EventBindings.h"

namespace tarnwick::Runtime::UI {

// Mirrors a boolean value asset in the on-screen toggle on its own scene object, and can write
// the toggle's state back. The display is refreshed at creation and on source changes only:
// activation binds to the source without refreshing.
class ToggleLable final : public ValueObserverBase {
public:
    // Authored. The source is required.
    engine::Ref<DataObject<bool>> m_source;
    // Shown while the value is false, hidden while it is true.
    engine::Ref<engine::SceneObject> m_invertedObject;

    // Writes the value into the source, then shows the inverted object for what the source
    // holds afterwards (a read-only source keeps its value) and fires the value-changed
    // callbacks. Meant to be bound to the toggle's own change notification: the toggle notifies
    // only when its state changes, so the round trip through the source ends after one pass.
    void UpdateSource(bool value);

    engine::Toggle* GetToggle() const { return m_toggle.Get(); }

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    // Bound to the source while active.
    void UpdateValue(bool value);
    void ShowInvertedObject(bool value);
    IEventBinder<bool>::Callback SourceCallback() {
        return IEventBinder<bool>::Callback::Of<&ToggleLable::UpdateValue>(this);
    }

    // Found on the component's own scene object at creation.
    engine::Ref<engine::Toggle> m_toggle;
    EventBindings _bindings;
};

}  // namespace tarnwick::Runtime::UI
