#include "framework/ui/ToggleLable.h"

namespace tarnwick::Runtime::UI {

void ToggleLable::OnCreate() {
    m_toggle = FindComponent<engine::Toggle>();
    UpdateValue(m_source->Value());
}

void ToggleLable::OnActivate() {
    _bindings.Bind(m_source, SourceCallback());
}

void ToggleLable::OnDeactivate() {
    _bindings.UnbindAll();
}

void ToggleLable::UpdateSource(bool value) {
    m_source->SetValue(value);
    ShowInvertedObject(m_source->Value());
    InvokeValueChanged();
}

void ToggleLable::UpdateValue(bool value) {
    // The notifying setter, so that whatever listens to the toggle hears of the change.
    if (m_toggle) m_toggle->SetIsSwitchedOn(value);
    ShowInvertedObject(value);
    InvokeValueChanged();
}

void ToggleLable::ShowInvertedObject(bool value) {
    if (m_invertedObject) m_invertedObject->SetActive(!value);
}

}  // namespace tarnwick::Runtime::UI
