#pragma once
#include "engine/core/Ref.h"
#include "framework/ui/GroupBase.h"
#include "framework/ui/Menu.h"

namespace tarnwick::Runtime::UI {

// The menus on its direct children: opening a main menu through the group closes the group's
// other main menus; overlays open over them; closing a menu closes only that menu.
class MenuGroup final : public GroupBase<Menu> {
public:
    // Authored.
    bool _closeAllAtStart = true;
    bool _openMenuAtStart = false;
    engine::Ref<Menu> _startMenu;

protected:
    // Before the first frame: closes all menus, then opens the start menu, each when asked to.
    void OnStart() override;
};

}  // namespace tarnwick::Runtime::UI
