#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "framework/statemachine/EnumValue.h"
#include "framework/statemachine/StepCallback.h"
#include "framework/statemachine/Transition.h"

namespace tarnwick::Runtime::StateMachines {

// Runs the active states of one or more machines: in each frame step and each physics step it
// tests that step's transitions, raising onStateTransition with the target key of every one whose
// condition holds, and then runs that step's callbacks, the most recently added first.
//
// Transitions are walked on the live list: a transition that fires usually switches the state,
// which replaces the old state's transitions with the new state's, and the walk goes on from the
// next position of the changed list. Callbacks are walked on the list as it stood when the walk
// began: one that is passed out during the walk no longer runs, one passed in runs from the next
// step on, and none runs twice in a step.
class StateMachineEngine final : public engine::Component {
public:
    using TransitionPtr = std::shared_ptr<Transition>;

    engine::Signal<StateMachineEngine, EnumValue> onStateTransition;

    // Each callback that is not none joins its list, unless an equal one is there already.
    void AddData(const StepCallback& physicsStep, const StepCallback& frameStep);
    // Each callback that is not none leaves its list (the first equal entry).
    void RemoveData(const StepCallback& physicsStep, const StepCallback& frameStep);
    // In order, into the list (or both lists) of each transition's validation mode; a transition
    // with a mode outside UpdateType joins neither.
    void AddTransitions(std::span<const TransitionPtr> transitions);
    // Last to first, the first occurrence of each transition object leaves its list or lists.
    void RemoveTransitions(std::span<const TransitionPtr> transitions);
    void ClearData();

    const std::vector<StepCallback>& FrameStepList() const { return _frameStepList; }
    const std::vector<StepCallback>& PhysicsStepList() const { return _physicsStepList; }
    const std::vector<TransitionPtr>& FrameStepTransitions() const { return _frameStepTransitions; }
    const std::vector<TransitionPtr>& PhysicsStepTransitions() const {
        return _physicsStepTransitions;
    }

    void OnFrame(float stepSeconds) override;
    void OnPhysicsStep(float physicsStepSeconds) override;

private:
    void Iterate(std::vector<StepCallback>& callbacks, std::vector<TransitionPtr>& transitions);
    void RunTransitions(std::vector<TransitionPtr>& transitions);
    void RunCallbacks(std::vector<StepCallback>& callbacks);

    std::vector<StepCallback> _frameStepList;
    std::vector<StepCallback> _physicsStepList;
    std::vector<TransitionPtr> _frameStepTransitions;
    std::vector<TransitionPtr> _physicsStepTransitions;
    // The callbacks of the walk in progress; kept so that walking does not allocate once it has
    // grown to the longest list. Walks never nest: only the loop's steps start one.
    std::vector<StepCallback> _walk;
};

}  // namespace tarnwick::Runtime::StateMachines
