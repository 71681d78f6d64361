/*
 * Sets the starting state of a group of menus; closing comes first, because afterwards it would
 * close the start menu too.
 */
#include "framework/ui/MenuGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"

namespace tarnwick::Runtime::UI {

void MenuGroup::OnStart() {
    if (_closeAllAtStart) CloseAllItems();
    if (!_openMenuAtStart) return;
    if (Menu* start = _startMenu.Get()) {
        start->Open();
        return;
    }
    engine::Log::Warning("MenuGroup on '" + Owner().Name() + "': there is no start menu to open");
}

}  // namespace tarnwick::Runtime::UI
