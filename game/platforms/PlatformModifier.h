#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/platforms/IPlatform.h"

namespace game {

// An extra component on an element that changes its behaviour; the element finds its modifiers
// when it is created and hands itself to each.
class PlatformModifier : public engine::Component, public IPlatform {
public:
    // Called by the element as it is created: remembers it, then lets the modifier set itself up.
    void Init(PlatformBase& owner);
    PlatformBase* GetPlatform() override { return _owner.Get(); }

protected:
    virtual void Init() = 0;

    engine::Ref<PlatformBase> _owner;
};

}  // namespace game
