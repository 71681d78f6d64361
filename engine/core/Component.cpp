#include "engine/core/Component.h"

#include <string>

#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"

namespace engine {

Component::~Component() {
    if (!Runtime::Exists()) return;
    Runtime& runtime = Runtime::Current();
    runtime.LeaveSteps(*this);
    runtime.Routines().StopAll(this);
}

Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Sync();
}

void Component::Sync() {
    if (_deferred || !IsAlive()) return;
    Runtime& runtime = Runtime::Current();
    const bool objectActive = _owner->ActiveInHierarchy() && _owner->IsAlive();
    if (!objectActive && _routines != nullptr) runtime.Routines().StopAll(this);
    if (!_created) {
        if (!objectActive) return;
        _created = true;
        Guard("OnCreate", [&] { OnCreate(); });
        if (!IsAlive()) return;
    }
    // Read again: OnCreate may have changed either flag.
    const bool want = _enabled && _owner->ActiveInHierarchy() && _owner->IsAlive();
    if (want == _live) return;
    _live = want;
    if (want) {
        // Join before the callback so that a component that disables itself in OnEnable leaves
        // again cleanly.
        if (_started)
            runtime.JoinSteps(*this);
        else
            runtime.QueueStart(*this);
        Guard("OnEnable", [&] { OnEnable(); });
    } else {
        runtime.LeaveSteps(*this);
        Guard("OnDisable", [&] { OnDisable(); });
    }
}

void Component::OnDestroyRequested() {
    Runtime& runtime = Runtime::Current();
    runtime.LeaveSteps(*this);
    runtime.Routines().StopAll(this);
    runtime.ScheduleDestroy(*this);
}

void Component::RunTeardown() {
    if (_tornDown) return;
    _tornDown = true;
    if (_live) {
        _live = false;
        Guard("OnDisable", [&] { OnDisable(); });
    }
    if (_created) Guard("OnDestroy", [&] { OnDestroy(); });
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return engine::StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    engine::StopRoutine(handle);
}

void Component::StopAllRoutines() {
    engine::StopAllRoutines(this);
}

RoutineHandle StartRoutine(Component* owner, Routine routine) {
    if (owner != nullptr && (!owner->IsAlive() || !owner->Owner().ActiveInHierarchy())) {
        Log::Error("Routine couldn't be started because the scene object '" +
                   owner->Owner().Name() + "' is inactive");
        return {};
    }
    return Runtime::Current().Routines().Start(owner, std::move(routine));
}

void StopRoutine(const RoutineHandle& handle) {
    Runtime::Current().Routines().Stop(handle);
}

void StopAllRoutines(Component* owner) {
    Runtime::Current().Routines().StopAll(owner);
}

}  // namespace engine
