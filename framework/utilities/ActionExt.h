#pragma once
#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace tarnwick::Extensions {

// Callbacks fired once after a delay in scaled game time, as routines of a live owner. There is
// no handle: only stopping the owner's routines cancels them.
class ActionExt {
public:
    static void DelayedInvoke(std::function<void()> action, float t, engine::Component& owner);

    template <class T>
    static void DelayedInvoke(std::function<void(T)> action, T arg, float t,
                              engine::Component& owner) {
        engine::StartRoutine(&owner, WaitThenInvoke<T>(std::move(action), std::move(arg), t));
    }

private:
    static engine::Routine WaitThenInvoke(std::function<void()> action, float t);

    template <class T>
    static engine::Routine WaitThenInvoke(std::function<void(T)> action, T arg, float t) {
        co_await engine::Seconds(t);
        if (action) action(std::move(arg));
    }
};

}  // namespace tarnwick::Extensions
