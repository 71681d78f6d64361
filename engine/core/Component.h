#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/core/Lifecycle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;

// Which per-step callbacks a component type overrides; the loop keeps one flat list per step and
// walks only the components that asked for it.
using StepMask = std::uint8_t;
namespace Steps {
inline constexpr StepMask Frame = 1;
inline constexpr StepMask LateFrame = 2;
inline constexpr StepMask Physics = 4;
}  // namespace Steps

enum class StepKind : int { Frame = 0, LateFrame = 1, Physics = 2 };
inline constexpr int kStepKinds = 3;
constexpr StepMask StepBit(StepKind kind) {
    return static_cast<StepMask>(1u << static_cast<unsigned>(kind));
}

// Behaviour attached to a scene object. Callbacks are named for when they run; see Runtime for the
// order within a frame.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy (OnActivate ran, OnDeactivate did
    // not).
    bool IsLive() const { return _lifecycle.IsLive(); }
    LifecycleStage Stage() const { return _lifecycle.Stage(); }

    // A component that has nothing to do in a step for a while takes itself out of that step and
    // back in when there is work again; every step its type overrides is on at first. The setting
    // outlasts disabling and deactivation. Leaving takes effect at once, also in the middle of the
    // step; joining takes effect from the next step of that kind.
    void SetStepEnabled(StepKind kind, bool enabled);
    bool StepEnabled(StepKind kind) const { return (_stepsOff & StepBit(kind)) == 0; }
    // In that step's list now: its type overrides the step, the step is on, and the component is
    // started, active and enabled.
    bool IsStepping(StepKind kind) const { return _slots[static_cast<int>(kind)] >= 0; }

    template <class T>
    T* FindComponent() const;

    // Routines of this component end when its scene object is deactivated or the component is
    // destroyed; disabling the component alone does not stop them.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // --- callbacks
    // At creation, once the object is active (also when the component is disabled).
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    // Before the component's first frame or physics step.
    virtual void OnStart() {}
    virtual void OnFrame(float /*stepSeconds*/) {}
    virtual void OnLateFrame(float /*stepSeconds*/) {}
    virtual void OnPhysicsStep(float /*physicsStepSeconds*/) {}
    virtual void OnTriggerContact(Collider& /*other*/) {}
    virtual void OnCollisionContact(const Collision& /*collision*/) {}
    virtual void OnDestruction() {}
    virtual void OnFocusChange(bool /*focused*/) {}
    virtual void OnPauseChange(bool /*paused*/) {}
    virtual void OnQuit() {}

protected:
    void OnDestructionRequested() override;

private:
    friend class SceneObject;
    friend class Runtime;
    friend class StepList;
    friend class RoutineScheduler;

    // Leaves Pending once the component is attached and no build scope holds it.
    void Awaken();
    // Brings the callbacks in line with the current enabled and active state.
    void Sync();
    void RunTeardown();
    void Enter(LifecycleStage next);

    SceneObject* _owner = nullptr;
    // The authored setting; whether the component is live is its stage.
    bool _enabled = true;
    // Has an entry in the runtime's start queue (which may outlast a return to Created).
    bool _startQueued = false;
    Lifecycle _lifecycle;
    // The steps the type overrides, and those of them it took itself out of.
    StepMask _steps = 0;
    StepMask _stepsOff = 0;
    int _slots[kStepKinds] = {-1, -1, -1};
    RoutineState* _routines = nullptr;
};

// Computed at compile time from the member function types: an override declared in T (or in a
// base between T and Component) has a different type than Component's own.
template <class T>
constexpr StepMask StepsOf() {
    StepMask mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)(float)>)
        mask |= Steps::Frame;
    if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)(float)>)
        mask |= Steps::LateFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)(float)>)
        mask |= Steps::Physics;
    return mask;
}

// StartRoutine for any owner; an owner on an inactive object refuses with an error line and
// returns an empty handle.
RoutineHandle StartRoutine(Component* owner, Routine routine);
void StopRoutine(const RoutineHandle& handle);
void StopAllRoutines(Component* owner);

}  // namespace engine
