#pragma once
#include "engine/core/Callbacks.h"
#include "framework/values/EventListener.h"

namespace tarnwick::Runtime {

// A bool listener with a response for each of the two values, after the common one.
class BoolEventListener : public EventListener<bool> {
public:
    static constexpr const char* SPECIAL_EVENTS_NAME = "Specail Events";

    // Authored.
    engine::Callbacks<> _onTure;
    engine::Callbacks<> _onFalse;

    void OnInvoke(bool data) override;
};

}  // namespace tarnwick::Runtime
