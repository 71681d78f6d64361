#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerReceivers.h"
#include "framework/audio/AudioEvent.h"
#include "framework/values/EventObject.h"

namespace game {

// A button on its element: a click (press and release on it) plays its sound, raises its event
// and then runs the authored callbacks. Empty fields are skipped.
class TapButton final : public engine::Component, public engine::IPointerClickReceiver {
public:
    // Authored.
    engine::Ref<tarnwick::Runtime::EventObject<>> _event;
    engine::Ref<tarnwick::Runtime::Audio::AudioEvent> _sound;
    engine::Signal<TapButton> _onClick;

    // Also what a click does.
    void Press();

    void OnPointerClick(const engine::PointerNotification& data) override;
};

}  // namespace game
