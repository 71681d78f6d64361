/*
 * Keeps one callback list and one transition list for each kind of step and walks the matching
 * pair when that step comes. Transitions go first, and a switch they cause changes these same
 * lists through the machine bound to the signal, so both walks are written to survive changes made
 * under them.
 */
#include "framework/statemachine/StateMachineEngine.h"

#include <algorithm>

namespace tarnwick::Runtime::StateMachines {

namespace {

// Takes out one entry only. A transition object shared by two active states is listed twice, and
// removing one state must leave the other's entry.
template <class T>
void EraseFirst(std::vector<T>& list, const T& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

bool InFrameStep(UpdateType mode) {
    return mode == UpdateType::FrameStep || mode == UpdateType::Both;
}

bool InPhysicsStep(UpdateType mode) {
    return mode == UpdateType::PhysicsStep || mode == UpdateType::Both;
}

}  // namespace

// Both parameters have the same type, with physics first, so swapped arguments would compile and
// register a callback for the wrong step.
void StateMachineEngine::AddData(const StepCallback& physicsStep, const StepCallback& frameStep) {
    auto add = [](std::vector<StepCallback>& list, const StepCallback& callback) {
        if (callback && std::find(list.begin(), list.end(), callback) == list.end())
            list.push_back(callback);
    };
    add(_physicsStepList, physicsStep);
    add(_frameStepList, frameStep);
}

void StateMachineEngine::RemoveData(const StepCallback& physicsStep,
                                    const StepCallback& frameStep) {
    if (physicsStep) EraseFirst(_physicsStepList, physicsStep);
    if (frameStep) EraseFirst(_frameStepList, frameStep);
}

void StateMachineEngine::AddTransitions(std::span<const TransitionPtr> transitions) {
    for (const TransitionPtr& transition : transitions) {
        if (!transition) continue;
        if (InFrameStep(transition->conditionValidationMode))
            _frameStepTransitions.push_back(transition);
        if (InPhysicsStep(transition->conditionValidationMode))
            _physicsStepTransitions.push_back(transition);
    }
}

void StateMachineEngine::RemoveTransitions(std::span<const TransitionPtr> transitions) {
    for (auto it = transitions.rbegin(); it != transitions.rend(); ++it) {
        if (!*it) continue;
        // The mode is const, so removal looks in the same lists the transition was added to.
        if (InFrameStep((*it)->conditionValidationMode)) EraseFirst(_frameStepTransitions, *it);
        if (InPhysicsStep((*it)->conditionValidationMode)) EraseFirst(_physicsStepTransitions, *it);
    }
}

// Subscribers of onStateTransition stay bound; Merge relies on that to keep a's binding.
void StateMachineEngine::ClearData() {
    _frameStepList.clear();
    _physicsStepList.clear();
    _frameStepTransitions.clear();
    _physicsStepTransitions.clear();
}

void StateMachineEngine::OnFrame(float /*stepSeconds*/) {
    Iterate(_frameStepList, _frameStepTransitions);
}

void StateMachineEngine::OnPhysicsStep(float /*physicsStepSeconds*/) {
    Iterate(_physicsStepList, _physicsStepTransitions);
}

void StateMachineEngine::Iterate(std::vector<StepCallback>& callbacks,
                                 std::vector<TransitionPtr>& transitions) {
    // Transitions come first, so a state switched to here can get its step callback in this same
    // step, while the state it replaced no longer does.
    RunTransitions(transitions);
    RunCallbacks(callbacks);
}

void StateMachineEngine::RunTransitions(std::vector<TransitionPtr>& transitions) {
    // Indexed, with the size read anew, because a switch may erase or append entries. If x fires
    // in [m, x, y] and its state gives way to one with p and q, the list becomes [m, p, q]; the
    // walk goes on at index 2, so q is tested now and p in the next step.
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        // Held here: the switch it causes may take it out of the list.
        const TransitionPtr transition = transitions[i];
        if (transition->Condition()) onStateTransition.Invoke(transition->transitionTo);
    }
}

void StateMachineEngine::RunCallbacks(std::vector<StepCallback>& callbacks) {
    _walk.assign(callbacks.begin(), callbacks.end());
    // The test comes before the decrement: three entries give 2, 1, 0, and an empty list gives no
    // pass despite the unsigned index.
    for (std::size_t i = _walk.size(); i-- > 0;) {
        // Looked up in the live list, so a callback removed by an earlier one in this walk is
        // skipped.
        if (std::find(callbacks.begin(), callbacks.end(), _walk[i]) == callbacks.end()) continue;
        _walk[i]();
    }
    // Let go of the states, so that a state passed out is not kept alive by the walk.
    _walk.clear();
}

}  // namespace tarnwick::Runtime::StateMachines
