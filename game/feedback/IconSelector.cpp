#include "game/feedback/IconSelector.h"

#include <string>

#include "engine/services/Log.h"

namespace game {

void IconSelector::OnActivate() {
    Show(_source->Value());
    using Callback = tarnwick::Runtime::IEventBinder<std::int32_t>::Callback;
    _bindings.Bind(_source, Callback::Of<&IconSelector::Show>(this));
}

void IconSelector::OnDeactivate() {
    _bindings.UnbindAll();
}

void IconSelector::Show(std::int32_t index) {
    for (const engine::Ref<engine::SceneObject>& target : _targets)
        if (target) target->SetActive(false);
    if (index >= 0 && static_cast<std::size_t>(index) < _targets.size()) {
        if (const auto& shown = _targets[static_cast<std::size_t>(index)]) shown->SetActive(true);
        return;
    }
    // A value from a save or a newer model list may not fit these icons: none is shown.
    engine::Log::Error("IconSelector on '" + Owner().Name() + "': no icon at index " +
                       std::to_string(index) + ", the value must be an index of its " +
                       std::to_string(_targets.size()) + " targets");
}

}  // namespace game
