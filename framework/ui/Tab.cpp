/*
 * Opens and closes a tab by its own flag, which changes before the callbacks and the menu run, so
 * a repeated call from inside them returns at once.
 */
#include "framework/ui/Tab.h"

namespace tarnwick::Runtime::UI {

bool Tab::Open_Internal() {
    if (_opened) return false;
    _opened = true;
    InvokeOpen();
    if (Menu* menu = _menu.Get()) menu->Open();
    return true;
}

bool Tab::Close_Internal() {
    if (!_opened) return false;
    _opened = false;
    InvokeClose();
    if (Menu* menu = _menu.Get()) menu->Close();
    return true;
}

bool Tab::Open(ItemList otherItems) {
    if (!Open_Internal()) return false;
    // The others close after this tab has opened, so their close callbacks follow its open
    // callbacks.
    for (const engine::Ref<Tab>& other : otherItems) {
        Tab* tab = other.Get();
        if (tab != nullptr && tab != this) tab->Close_Internal();
    }
    return true;
}

bool Tab::Close(ItemList /*otherItems*/) {
    return Close_Internal();
}

void Tab::OnPointerClick(const engine::PointerNotification& /*data*/) {
    Open();
}

}  // namespace tarnwick::Runtime::UI
