#include "engine/ui/Toggle.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/OpacityGroup.h"

namespace engine {

void Toggle::SetIsSwitchedOn(bool on) {
    if (on == _on) return;
    SetIsSwitchedOnQuietly(on);
    _changed.Invoke(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsSwitchedOnQuietly(bool on) {
    _on = on;
    ShowGraphic();
}

bool Toggle::IsResponsive() const {
    return _responsive && OpacityGroup::AllowsInput(Owner());
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = Ref<Graphic>(graphic);
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = _graphic.Get()) g->SetEnabled(_on);
}

void Toggle::OnPointerClick(const PointerNotification& /*data*/) {
    if (IsResponsive()) SetIsSwitchedOn(!_on);
}

}  // namespace engine
