/*
 * Passes a shared flag to the haptics service once on activation and again whenever the bound
 * event calls back, until deactivation removes the binding.
 */
#include "game/feedback/VibrationSettingsUpdater.h"

#include "engine/services/Haptics.h"

namespace game {

void VibrationSettingsUpdater::OnActivate() {
    using Callback = tarnwick::Runtime::IEventBinder<bool>::Callback;
    _bindings.Bind(_state, Callback::Of<&VibrationSettingsUpdater::Apply>(this));
    Apply(_state->Value());
}

void VibrationSettingsUpdater::OnDeactivate() {
    _bindings.UnbindAll();
}

void VibrationSettingsUpdater::Apply(bool enabled) {
    engine::Haptics::SetEnabled(enabled);
}

}  // namespace game
