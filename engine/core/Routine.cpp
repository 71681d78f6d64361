/*
 * Joins the coroutine types to the scheduler. Each wait's await_suspend passes the suspended
 * coroutine to a static scheduler function, which finds the scheduler through the state in the
 * promise.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Frees a coroutine that was never handed over; after Release the handle is empty, so the
        // scheduler's frame is not touched.
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

void Routine::promise_type::unhandled_exception() noexcept {
    // Only stored here: the scheduler logs it and ends the routine after resume() has returned.
    if (state != nullptr) RoutineScheduler::RecordFailure(*state, std::current_exception());
}

void RoutineHandle::Stop() const {
    if (IsRunning()) _state->_scheduler->Stop(*this);
}

void RoutineHandle::Awaiter::await_suspend(RoutinePromiseHandle waiting) const {
    RoutineScheduler::AwaitRoutine(waiting, *target);
}

void NextFrame::await_suspend(RoutinePromiseHandle waiting) const {
    RoutineScheduler::AwaitNextFrame(waiting);
}

void Seconds::await_suspend(RoutinePromiseHandle waiting) const {
    RoutineScheduler::AwaitSeconds(waiting, seconds);
}

void Until::await_suspend(RoutinePromiseHandle waiting) const {
    RoutineScheduler::AwaitCondition(waiting, *this);
}

void NextPhysicsStep::await_suspend(RoutinePromiseHandle waiting) const {
    RoutineScheduler::AwaitPhysicsStep(waiting);
}

}  // namespace engine
