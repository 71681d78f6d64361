#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/values/DataObject.h"
#include "framework/values/EventBindings.h"

namespace game {

// Keeps the haptic feedback service switched on or off with a shared setting while it is active.
// The switch is global: every haptic of the game follows it.
class VibrationSettingsUpdater final : public engine::Component {
public:
    // Authored: whether haptics are wanted.
    engine::Ref<tarnwick::Runtime::DataObject<bool>> _state;

    void OnActivate() override;
    void OnDeactivate() override;

private:
    void Apply(bool enabled);

    tarnwick::Runtime::EventBindings _bindings;
};

}  // namespace game
