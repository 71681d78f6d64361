/*
 * Ties one handler to the listed events while active, so that raising one runs the authored
 * response.
 */
#include "framework/values/EventListener.h"

namespace tarnwick::Runtime {

void EventListener<>::OnActivate() {
    const auto callback = engine::Delegate<void()>::Of<&EventListener::OnInvoke>(this);
    // An empty entry throws here; the entries before it stay bound until UnbindAll.
    for (const auto& event : _events) _bindings.Bind(event, callback);
}

void EventListener<>::OnDeactivate() {
    _bindings.UnbindAll();
}

void EventListener<>::OnInvoke() {
    _response.Invoke();
}

}  // namespace tarnwick::Runtime
