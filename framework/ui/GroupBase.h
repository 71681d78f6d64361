#pragma once
#include <algorithm>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace tarnwick::Runtime::UI {

// A component whose items (components T on its direct children) open and close under the
// group's rules; T derives from GroupItemBase<T>. Every item learns its group at the group's
// creation, so the items are authored before the group is created.
template <class T>
class GroupBase : public engine::Component {
public:
    using ItemList = std::span<const engine::Ref<T>>;

    // Authored, in child order. Absent entries are skipped.
    std::vector<engine::Ref<T>> _items;

    // Applies the item's rule against all items (itself included); an item that changed is
    // noted as opened once.
    void OpenItem(T& item) {
        if (!item.Open(ItemList(_items))) return;
        if (std::find(_openedItems.begin(), _openedItems.end(), engine::Ref<T>(item)) ==
            _openedItems.end())
            _openedItems.push_back(engine::Ref<T>(item));
    }

    void CloseItem(T& item) {
        if (!item.Close(ItemList(_items))) return;
        const auto at = std::find(_openedItems.begin(), _openedItems.end(), engine::Ref<T>(item));
        if (at != _openedItems.end()) _openedItems.erase(at);
    }

    // Through CloseItem, in item order.
    void CloseAllItems() {
        for (std::size_t i = 0; i < _items.size(); ++i)
            if (T* item = _items[i].Get()) CloseItem(*item);
    }

    // Fills the items from the direct children, in order: the first T on each child that has
    // one, inactive children included; grandchildren are not searched. Content that builds a
    // group calls it once its children exist; nothing calls it at run time.
    virtual void RefreshItems() {
        _items.clear();
        const engine::Transform& own = GetTransform();
        for (int i = 0; i < own.ChildCount(); ++i)
            if (T* item = own.Child(i).Owner().template FindComponent<T>())
                _items.push_back(engine::Ref<T>(item));
    }

    // Items that OpenItem noted and CloseItem has not removed since. Items that another item's
    // rule closed stay on it, since those closings go past the group.
    const std::vector<engine::Ref<T>>& OpenedItems() const { return _openedItems; }

protected:
    GroupBase() = default;

    void OnCreate() override {
        for (std::size_t i = 0; i < _items.size(); ++i)
            if (T* item = _items[i].Get()) item->Init(*this);
    }

    std::vector<engine::Ref<T>> _openedItems;
};

}  // namespace tarnwick::Runtime::UI
