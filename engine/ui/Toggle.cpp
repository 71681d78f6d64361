/*
 * Holds an on-off state, mirrors it onto a graphic and reports real changes to two signals in
 * turn.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/OpacityGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == _on) return;
    // State and graphic are already new when the subscribers run, so one that sets the same value
    // again stops at the check above.
    SetIsOnQuietly(on);
    _changed.Invoke(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnQuietly(bool on) {
    _on = on;
    ShowGraphic();
}

bool Toggle::IsInteractable() const {
    return _interactable && OpacityGroup::AllowsInput(Owner());
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = Ref<Graphic>(graphic);
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = _graphic.Get()) g->SetEnabled(_on);
}

void Toggle::OnPointerClick(const PointerNotification& /*data*/) {
    if (IsInteractable()) SetIsOn(!_on);
}

}  // namespace engine
