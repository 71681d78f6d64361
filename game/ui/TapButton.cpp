/*
 * Routes a pointer click to Press, so code that calls it gets identical effects.
 */
#include "game/ui/TapButton.h"

namespace game {

void TapButton::Press() {
    if (_sound) _sound->Invoke();
    if (_event) _event->Invoke();
    _onClick.Invoke();
}

void TapButton::OnPointerClick(const engine::PointerNotification& /*data*/) {
    Press();
}

}  // namespace game
