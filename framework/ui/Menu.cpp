/*
 * Switches a panel's scene object and shared content on and off, firing callbacks only on a real
 * change. The list-taking Open adds exclusivity between main menus, and the returned bool tells
 * the group whether to update its opened list.
 */
#include "framework/ui/Menu.h"

#include "engine/core/SceneObject.h"

namespace tarnwick::Runtime::UI {

bool Menu::IsOpen() const {
    return Owner().IsActiveInTree();
}

bool Menu::Open_Internal() {
    if (IsOpen()) return false;
    Owner().SetActive(true);
    SharedContentSetActive(true);
    InvokeOpen();
    return true;
}

bool Menu::Close_Internal() {
    // A menu under an inactive parent stops here too: no callback fires, and its shared content
    // stays as it is.
    if (!IsOpen()) return false;
    InvokeClose();
    Owner().SetActive(false);
    SharedContentSetActive(false);
    return true;
}

bool Menu::Open(ItemList otherItems) {
    if (_type == MenuType::Main) {
        for (const engine::Ref<Menu>& other : otherItems) {
            Menu* menu = other.Get();
            // Skipping itself keeps an open menu from closing and reopening.
            if (menu != nullptr && menu != this && menu->_type == MenuType::Main)
                menu->Close_Internal();
        }
    }
    if (!Open_Internal()) return false;
    GetTransform().MakeLastSibling();
    return true;
}

bool Menu::Close(ItemList /*otherItems*/) {
    return Close_Internal();
}

void Menu::SharedContentSetActive(bool state) {
    for (std::size_t i = 0; i < _sharedContent.size(); ++i)
        if (engine::LayoutRect* element = _sharedContent[i].Get())
            element->Owner().SetActive(state);
}

}  // namespace tarnwick::Runtime::UI
