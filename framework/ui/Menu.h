#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/LayoutRect.h"
#include "framework/ui/GroupItemBase.h"

namespace tarnwick::Runtime::UI {

// A screen panel, open exactly while its scene object is active in the hierarchy (it keeps no
// flag of its own). A main menu is exclusive among its group's main menus; an overlay opens over
// whatever is shown. Shared content is switched with the menu, per menu and not counted: when
// two menus list one element, closing either hides it.
class Menu final : public GroupItemBase<Menu> {
public:
    enum class MenuType : std::int32_t { Overlay = 0, Main = 1 };

    // Authored.
    MenuType _type = MenuType::Overlay;
    std::vector<engine::Ref<engine::LayoutRect>> _sharedContent;

    using GroupItemBase<Menu>::Open;
    using GroupItemBase<Menu>::Close;

    bool IsOpen() const;

    // A main menu first closes the other main menus (even when it is open itself); then it opens
    // and comes in front of its siblings. False when it was open already, and then it stays where
    // it is among its siblings.
    bool Open(ItemList otherItems) override;
    // This menu only.
    bool Close(ItemList otherItems) override;
    // Activates the menu's object and its shared content, then fires the open callbacks. A menu
    // under an inactive parent counts as closed, so this opens it again though nothing shows.
    bool Open_Internal() override;
    // Fires the close callbacks while the menu is still active, then deactivates it and its
    // shared content.
    bool Close_Internal() override;

    void SharedContentSetActive(bool state);
};

}  // namespace tarnwick::Runtime::UI
