#pragma once
#include "engine/core/Signal.h"
#include "framework/values/EventListener.h"

namespace tarnwick::Runtime {

// A bool listener with a response for each of the two values, after the common one.
class BoolEventListener : public EventListener<bool> {
public:
    static constexpr const char* SPECIAL_EVENTS_NAME = "Specail Events";

    // Authored.
    engine::Signal<BoolEventListener> _onTure;
    engine::Signal<BoolEventListener> _onFalse;

    void OnInvoke(bool data) override;
};

}  // namespace tarnwick::Runtime
