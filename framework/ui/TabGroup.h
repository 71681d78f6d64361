#pragma once
#include "framework/ui/GroupBase.h"
#include "framework/ui/Tab.h"

namespace tarnwick::Runtime::UI {

// The tabs on its direct children; at most one stays open after a click. Before the first frame
// it closes every tab, and since tabs start open each fires its close callbacks once and closes
// its menu.
class TabGroup final : public GroupBase<Tab> {
protected:
    void OnStart() override { CloseAllItems(); }
};

}  // namespace tarnwick::Runtime::UI
