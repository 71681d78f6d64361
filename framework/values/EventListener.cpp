#include "framework/values/EventListener.h"

namespace tarnwick::Runtime {

void EventListener<>::OnEnable() {
    const auto callback = Callback();
    for (const auto& event : _events) {
        event->BindEvent(callback);
        _bound.push_back(event);
    }
}

void EventListener<>::OnDisable() {
    const auto callback = Callback();
    for (auto& event : _bound)
        if (event) event->UnbindEvent(callback);
    _bound.clear();
}

void EventListener<>::OnInvoke() {
    _response.Invoke();
}

}  // namespace tarnwick::Runtime
