#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "framework/ui/GroupBase.h"

namespace tarnwick::Runtime::UI {

// An item of a GroupBase<T>: it opens and closes through its group, whose rule may change the
// other items, or alone when it has no group. T is the deriving item type.
template <class T>
class GroupItemBase : public engine::Component {
public:
    using ItemList = typename GroupBase<T>::ItemList;

    // Authored.
    engine::Signal<GroupItemBase> _onOpen;
    engine::Signal<GroupItemBase> _onClose;

    // The group calls this at its creation.
    virtual T& Init(GroupBase<T>& group) {
        _group = engine::Ref<GroupBase<T>>(group);
        return Self();
    }
    // The group's rule for this item against all of its items; true when this item changed.
    virtual bool Close(ItemList otherItems) = 0;
    virtual bool Open(ItemList otherItems) = 0;
    // This item alone; true when it changed.
    virtual bool Open_Internal() = 0;
    virtual bool Close_Internal() = 0;

    void Open() {
        if (GroupBase<T>* group = _group.Get())
            group->OpenItem(Self());
        else
            Open_Internal();
    }
    void Close() {
        if (GroupBase<T>* group = _group.Get())
            group->CloseItem(Self());
        else
            Close_Internal();
    }

    // Null outside any group (or once the group is gone).
    GroupBase<T>* Group() const { return _group.Get(); }

protected:
    GroupItemBase() = default;
    void InvokeOpen() const { _onOpen.Invoke(); }
    void InvokeClose() const { _onClose.Invoke(); }

    engine::Ref<GroupBase<T>> _group;

private:
    T& Self() { return static_cast<T&>(*this); }
};

}  // namespace tarnwick::Runtime::UI
