/*
 * Starts a routine on the owner that keeps the callback, waits, then calls it unless it is empty.
 */
#include "framework/utilities/ActionExt.h"

namespace tarnwick::Extensions {

void ActionExt::DelayedInvoke(std::function<void()> action, float t, engine::Component& owner) {
    engine::StartRoutine(&owner, WaitThenInvoke(std::move(action), t));
}

engine::Routine ActionExt::WaitThenInvoke(std::function<void()> action, float t) {
    co_await engine::Seconds(t);
    if (action) action();
}

}  // namespace tarnwick::Extensions
