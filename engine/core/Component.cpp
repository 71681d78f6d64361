/*
 * Moves a component through its lifecycle stages and runs the matching callbacks. Awaken,
 * SetEnabled and other state changes lead to Sync, which compares the wanted state with the
 * current stage and makes at most one switch between live and not live. Going live joins the
 * runtime's steps or its start queue, and going out leaves them. Destruction first detaches the
 * component from steps and routines, and RunTeardown later delivers the last callbacks.
 */
#include "engine/core/Component.h"

#include <string>

#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"

namespace engine {

// The runtime may already be gone when the component is deleted, and then there is nothing to
// unregister from.
Component::~Component() {
    if (!Runtime::Exists()) return;
    Runtime& runtime = Runtime::Current();
    runtime.Forget(*this);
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

void Component::SetStepEnabled(StepKind kind, bool enabled) {
    const StepMask bit = StepBit(kind);
    // A set bit means the step is switched off: turning Physics (4) off takes the mask from 0 to
    // 4, and turning it on again clears it to 0.
    const StepMask off = enabled ? (_stepsOff & ~bit) : (_stepsOff | bit);
    if (off == _stepsOff) return;
    _stepsOff = off;
    if (!Runtime::Exists()) return;
    Runtime& runtime = Runtime::Current();
    // A component that is not Running joins no list here; only the mask remembers the choice.
    if (!enabled)
        runtime.LeaveStep(*this, kind);
    else if (IsAlive() && Stage() == LifecycleStage::Running)
        runtime.JoinStep(*this, kind);
}

void Component::Enter(LifecycleStage next) {
    _lifecycle.MoveTo(next, _owner != nullptr ? _owner->Name() : std::string_view("(none)"));
}

void Component::Awaken() {
    if (Stage() != LifecycleStage::Pending) return;
    Enter(LifecycleStage::Dormant);
    Sync();
}

void Component::Sync() {
    const LifecycleStage stage = Stage();
    if (stage == LifecycleStage::Pending || !IsAlive()) return;
    Runtime& runtime = Runtime::Current();
    const bool objectActive = _owner->IsActiveInTree() && _owner->IsAlive();
    // This comes before the live check because routines survive disabling, so a disabled component
    // can still have some to stop when its object goes inactive.
    if (!objectActive && _routines != nullptr) runtime.Routines().StopAll(this);
    if (stage == LifecycleStage::Dormant) {
        if (!objectActive) return;
        Enter(LifecycleStage::Created);
        Guard("OnCreate", [&] { OnCreate(); });
        if (!IsAlive()) return;
    }
    // Read again: OnCreate may have changed either flag, or synced the component itself.
    const bool want = _enabled && _owner->IsActiveInTree() && _owner->IsAlive();
    // Also ends the outer call when a nested Sync from OnCreate has already made the switch, so
    // OnActivate does not run twice.
    if (want == IsLive()) return;
    if (want) {
        // Join before the callback so that a component that disables itself in OnActivate leaves
        // again cleanly.
        if (Stage() == LifecycleStage::Disabled) {
            // Disabled is entered only from Running, so the component has been started before and
            // goes straight back to its steps without the start queue.
            Enter(LifecycleStage::Running);
            runtime.JoinSteps(*this);
        } else {
            Enter(LifecycleStage::Starting);
            runtime.QueueStart(*this);
        }
        Guard("OnActivate", [&] { OnActivate(); });
    } else {
        // A component stopped while still Starting falls back to Created, so its next activation
        // queues the start again.
        Enter(Stage() == LifecycleStage::Running ? LifecycleStage::Disabled
                                                 : LifecycleStage::Created);
        runtime.LeaveSteps(*this);
        Guard("OnDeactivate", [&] { OnDeactivate(); });
    }
}

// Steps and routines end at once, while the destruction itself is only scheduled.
void Component::OnDestructionRequested() {
    Runtime& runtime = Runtime::Current();
    runtime.LeaveSteps(*this);
    runtime.Routines().StopAll(this);
    runtime.ScheduleDestroy(*this);
}

void Component::RunTeardown() {
    if (Stage() == LifecycleStage::TornDown) return;
    // Both answers depend on the stage, so they are taken before Enter changes it; a component
    // that was not live gets no second OnDeactivate.
    const bool wasLive = _lifecycle.IsLive();
    const bool wasCreated = _lifecycle.IsCreated();
    Enter(LifecycleStage::TornDown);
    if (wasLive) Guard("OnDeactivate", [&] { OnDeactivate(); });
    if (wasCreated) Guard("OnDestruction", [&] { OnDestruction(); });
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
    // A null owner skips the check, so a routine without a component is started regardless of any
    // object's state.
    if (owner != nullptr && (!owner->IsAlive() || !owner->Owner().IsActiveInTree())) {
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
