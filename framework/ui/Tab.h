#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/PointerReceivers.h"
#include "framework/ui/GroupItemBase.h"
#include "framework/ui/Menu.h"

namespace tarnwick::Runtime::UI {

// A clickable tab: a click opens it through its group, which closes the group's other tabs; a
// tab may open and close a menu with itself (through the menu's own group).
class Tab final : public GroupItemBase<Tab>, public engine::IPointerClickReceiver {
public:
    // Authored.
    engine::Ref<Menu> _menu;
    // A tab starts open, so a group's closing of all tabs at start reaches every one.
    bool _opened = true;

    using GroupItemBase<Tab>::Open;
    using GroupItemBase<Tab>::Close;

    // Opens this tab; only when it changed are the other tabs closed.
    bool Open(ItemList otherItems) override;
    bool Close(ItemList otherItems) override;
    bool Open_Internal() override;
    bool Close_Internal() override;

    void OnPointerClick(const engine::PointerNotification& data) override;
};

}  // namespace tarnwick::Runtime::UI
