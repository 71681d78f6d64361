#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

namespace {
RoutineState& StateOf(RoutinePromiseHandle waiting) {
    return *waiting.promise().state;
}
}  // namespace

void RoutineHandle::Awaiter::await_suspend(RoutinePromiseHandle waiting) {
    RoutineState& state = StateOf(waiting);
    state.scheduler->WaitForRoutine(state, *target);
}

void NextFrame::await_suspend(RoutinePromiseHandle waiting) const {
    RoutineState& state = StateOf(waiting);
    state.scheduler->WaitFrame(state, RoutineWait::NextFrame);
}

void Seconds::await_suspend(RoutinePromiseHandle waiting) const {
    RoutineState& state = StateOf(waiting);
    state.wakeTime = state.scheduler->GameTime() + static_cast<double>(seconds);
    state.scheduler->WaitFrame(state, RoutineWait::Seconds);
}

void Until::await_suspend(RoutinePromiseHandle waiting) const {
    RoutineState& state = StateOf(waiting);
    state.condition = this;
    state.scheduler->WaitFrame(state, RoutineWait::Until);
}

void NextPhysicsStep::await_suspend(RoutinePromiseHandle waiting) const {
    RoutineState& state = StateOf(waiting);
    state.scheduler->WaitPhysics(state);
}

}  // namespace engine
