/*
 * Holds a state's optional callbacks and forwards each step to them. The boolean steps go through
 * Run, which answers false when no callback is set, so a state can fill in just the steps it
 * needs.
 */
#include "framework/statemachine/StateBase.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tarnwick::Runtime::StateMachines {

StateBase::StateBase(Callback onStateStart, Callback onFrameStep, Callback onPhysicsStep,
                     Callback onStateEnd, TransitionList transitions)
    : _onStateStart(std::move(onStateStart)),
      _onFrameStep(std::move(onFrameStep)),
      _onPhysicsStep(std::move(onPhysicsStep)),
      _onStateEnd(std::move(onStateEnd)),
      _transitions(std::move(transitions)) {
    // The parameter has been moved from by now, so the check reads the member; an empty list
    // passes.
    if (std::find(_transitions->begin(), _transitions->end(), nullptr) != _transitions->end())
        throw std::invalid_argument("a state's transition list has an empty entry");
}

bool StateBase::OnStateStart() {
    return Run(_onStateStart);
}

bool StateBase::OnFrameStep() {
    return Run(_onFrameStep);
}

bool StateBase::OnPhysicsStep() {
    return Run(_onPhysicsStep);
}

bool StateBase::OnStateEnd() {
    return Run(_onStateEnd);
}

void StateBase::OnGizmosDraw() {
    if (_onGizmosDraw) _onGizmosDraw();
}

void StateBase::Override(Callback onStateStart, Callback onFrameStep, Callback onPhysicsStep,
                         Callback onStateEnd) {
    // Passing an empty callback cannot clear one already set; to silence a step, pass one that
    // returns false.
    if (onStateStart) _onStateStart = std::move(onStateStart);
    if (onFrameStep) _onFrameStep = std::move(onFrameStep);
    if (onPhysicsStep) _onPhysicsStep = std::move(onPhysicsStep);
    if (onStateEnd) _onStateEnd = std::move(onStateEnd);
}

}  // namespace tarnwick::Runtime::StateMachines
