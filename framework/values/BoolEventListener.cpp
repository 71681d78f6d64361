/*
 * Runs the common response first, then exactly one signal chosen by the value.
 */
#include "framework/values/BoolEventListener.h"

namespace tarnwick::Runtime {

void BoolEventListener::OnInvoke(bool data) {
    EventListener<bool>::OnInvoke(data);
    if (data)
        _onTure.Invoke();
    else
        _onFalse.Invoke();
}

}  // namespace tarnwick::Runtime
