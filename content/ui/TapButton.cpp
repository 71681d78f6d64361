/*
 * A pointer click and a direct call share one path through Press().
 */
#include "content/ui/TapButton.h"

namespace content {

void TapButton::Press() {
    if (_sound) _sound->Invoke();
    if (_event) _event->Invoke();
    _onClick.Invoke();
}

void TapButton::OnPointerClick(const engine::PointerNotification& /*data*/) {
    Press();
}

}  // namespace content
