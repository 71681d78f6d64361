#pragma once
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerNotification.h"
#include "engine/ui/PointerReceivers.h"

namespace tarnwick::Runtime::UI {

// Relays pointer-down and pointer-up on its element to authored callback lists. The element
// takes presses while this is on it, so the release of a press that began on it comes here too,
// wherever the pointer is then.
class UIEvents final : public engine::Component,
                       public engine::IPointerDownReceiver,
                       public engine::IPointerUpReceiver {
public:
    // Authored.
    engine::Signal<UIEvents, const engine::PointerNotification&> m_onPointerDown;
    engine::Signal<UIEvents, const engine::PointerNotification&> m_onPointerUp;

    void OnPointerDown(const engine::PointerNotification& data) override {
        m_onPointerDown.Invoke(data);
    }
    void OnPointerUp(const engine::PointerNotification& data) override {
        m_onPointerUp.Invoke(data);
    }
};

}  // namespace tarnwick::Runtime::UI
