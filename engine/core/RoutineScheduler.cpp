/*
 * Starts, suspends, resumes and ends coroutines on behalf of their owners. Start runs the first
 * step through Resume; a co_await inside that step files the state in the frame queue, the physics
 * queue or another routine's waiters, and the matching pass or End resumes it. Ending sets the
 * status first, then frees the coroutine frame and runs the waiters. The state itself leaves
 * _owned only when it has ended, is not executing and is in no queue, since the queues hold plain
 * pointers. SetClock must precede the frame pass, because due times are judged by its values.
 */
#include "engine/core/RoutineScheduler.h"

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
// Frame times such as 1/60 s do not add up exactly; a wait that is due within this margin is due.
constexpr double kTimeEpsilon = 1e-6;

void LogRoutineError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in routine: ") + e.what());
    } catch (...) {
        Log::Error("Exception in routine: unknown exception");
    }
}

RoutineState& StateOf(RoutinePromiseHandle waiting) {
    return *waiting.promise().state;
}
}  // namespace

RoutineScheduler::RoutineScheduler() {
    // Both vectors of a pair are reserved because swapping exchanges their storage as well.
    _frameQueue.reserve(64);
    _frameWorking.reserve(64);
    _physicsQueue.reserve(16);
    _physicsWorking.reserve(16);
}

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    RoutinePromiseHandle handle = routine.Release();
    if (!handle) return {};
    auto state = std::make_shared<RoutineState>();
    state->_handle = handle;
    state->_scheduler = this;
    state->_owner = owner;
    // Must be set before the first Resume: the waits and the exception hook reach the scheduler's
    // data through this pointer.
    handle.promise().state = state.get();
    state->_ownedIndex = static_cast<int>(_owned.size());
    _owned.push_back(state);
    ++_running;
    LinkToOwner(*state);
    // The first step may run to the end and retire the state from _owned; the local shared_ptr
    // keeps it valid for the returned handle.
    Resume(*state);
    return RoutineHandle(std::move(state));
}

// New routines go to the front, so StopAll ends the newest first. A routine without an owner is in
// no list and StopAll cannot reach it.
void RoutineScheduler::LinkToOwner(RoutineState& state) {
    if (state._owner == nullptr) return;
    RoutineState*& head = state._owner->_routines;
    state._ownerNext = head;
    if (head != nullptr) head->_ownerPrev = &state;
    head = &state;
}

void RoutineScheduler::UnlinkFromOwner(RoutineState& state) {
    if (state._owner == nullptr) return;
    if (state._ownerPrev != nullptr)
        state._ownerPrev->_ownerNext = state._ownerNext;
    else if (state._owner->_routines == &state)
        state._owner->_routines = state._ownerNext;
    if (state._ownerNext != nullptr) state._ownerNext->_ownerPrev = state._ownerPrev;
    state._ownerPrev = state._ownerNext = nullptr;
}

void RoutineScheduler::Resume(RoutineState& state) {
    if (state._status != RoutineStatus::Running) return;
    RoutineState* outer = std::exchange(_current, &state);
    state._executing = true;
    state._wait = RoutineState::Wait::None;
    // Returns at the next suspension or at the end of the body. By then a wait has already queued
    // the state, so _queued and _wait may have changed.
    state._handle.resume();
    state._executing = false;
    _current = outer;
    if (state._status != RoutineStatus::Running) {
        // Stopped from inside its own step: the frame could not be destroyed while it ran. What
        // the step threw after the stop is still an error.
        if (state._error) LogRoutineError(state._error);
        DestroyFrame(state);
        // If the step went on to a co_await after stopping itself, the state is still queued and
        // stays owned; the pass that later meets it retires it.
        RetireIfUnused(state);
        return;
    }
    // The coroutine suspends at its end instead of freeing itself, which is what makes done()
    // readable here. End may release the state, so nothing reads it afterwards.
    if (state._handle.done()) {
        if (state._error) {
            LogRoutineError(state._error);
            End(state, RoutineStatus::Failed);
        } else {
            End(state, RoutineStatus::Finished);
        }
    }
}

void RoutineScheduler::DestroyFrame(RoutineState& state) {
    if (!state._handle) return;
    state._handle.destroy();
    state._handle = {};
}

void RoutineScheduler::End(RoutineState& state, RoutineStatus status) {
    if (state._status != RoutineStatus::Running) return;
    // Set before anything else runs: a nested End for this routine returns at once, and a waiter
    // that awaits it again does not suspend.
    state._status = status;
    --_running;
    UnlinkFromOwner(state);
    // An executing frame is left for Resume to destroy once the step has returned.
    if (!state._executing) DestroyFrame(state);
    // Waiters go on at once, in the pass in which this routine ended.
    auto waiters = std::move(state._waiters);
    state._waiters.clear();
    for (RoutineState* waiter : waiters) {
        waiter->_queued = false;
        if (waiter->_status == RoutineStatus::Running)
            Resume(*waiter);
        else
            RetireIfUnused(*waiter);
    }
    RetireIfUnused(state);
}

// Removes an ended state from _owned by moving the last entry into its place. Retiring index 1 of
// 4 moves entry 3 to index 1 and updates its _ownedIndex. The index of -1 makes a repeated call do
// nothing, and `keep` delays the release until the list is consistent.
void RoutineScheduler::RetireIfUnused(RoutineState& state) {
    if (state._status == RoutineStatus::Running || state._queued || state._executing ||
        state._ownedIndex < 0)
        return;
    // Last: this may release the state itself.
    int index = state._ownedIndex;
    state._ownedIndex = -1;
    std::shared_ptr<RoutineState> keep = std::move(_owned[index]);
    if (index != static_cast<int>(_owned.size()) - 1) {
        _owned[index] = std::move(_owned.back());
        _owned[index]->_ownedIndex = index;
    }
    _owned.pop_back();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    RoutineState* state = handle._state.get();
    // The routine's own scheduler does the bookkeeping; a running routine's scheduler exists.
    if (state != nullptr && state->_status == RoutineStatus::Running)
        state->_scheduler->End(*state, RoutineStatus::Stopped);
}

void RoutineScheduler::StopAll(Component* owner) {
    if (owner == nullptr) return;
    // Ending one routine can resume waiters that start others; go on until none is left.
    while (owner->_routines != nullptr) End(*owner->_routines, RoutineStatus::Stopped);
}

void RoutineScheduler::StopEverything() {
    // End may remove entries or add routines started by waiters, hence the restart from 0. Ended
    // states that are still queued are stepped over and released below, after the queues that
    // point to them are cleared.
    for (std::size_t i = 0; i < _owned.size();) {
        RoutineState& state = *_owned[i];
        if (state._status == RoutineStatus::Running) {
            End(state, RoutineStatus::Stopped);
            i = 0;  // ending may have reordered the list
            continue;
        }
        ++i;
    }
    _frameQueue.clear();
    _physicsQueue.clear();
    for (auto& state : _owned) state->_ownedIndex = -1;
    _owned.clear();
}

void RoutineScheduler::WaitFrame(RoutineState& state, RoutineState::Wait kind) {
    state._wait = kind;
    // A routine started in frame 10 before the routine pass is met by that same pass; the recorded
    // frame holds it back until frame 11.
    state._waitFrame = _frame;
    state._queued = true;
    _frameQueue.push_back(&state);
}

void RoutineScheduler::AwaitNextFrame(RoutinePromiseHandle waiting) {
    RoutineState& state = StateOf(waiting);
    state._scheduler->WaitFrame(state, RoutineState::Wait::NextFrame);
}

void RoutineScheduler::AwaitSeconds(RoutinePromiseHandle waiting, float seconds) {
    RoutineState& state = StateOf(waiting);
    // At game time 2.0 a wait of 0.5 is due at 2.5. Zero or negative seconds still wait for a
    // later frame.
    state._wakeTime = state._scheduler->_gameTime + static_cast<double>(seconds);
    state._scheduler->WaitFrame(state, RoutineState::Wait::Seconds);
}

void RoutineScheduler::AwaitCondition(RoutinePromiseHandle waiting, const Until& condition) {
    RoutineState& state = StateOf(waiting);
    // Points into the suspended coroutine's own frame, so it is valid only until that frame
    // resumes or is destroyed.
    state._condition = &condition;
    state._scheduler->WaitFrame(state, RoutineState::Wait::Until);
}

void RoutineScheduler::AwaitPhysicsStep(RoutinePromiseHandle waiting) {
    RoutineState& state = StateOf(waiting);
    state._wait = RoutineState::Wait::PhysicsStep;
    // Marks the state as referenced by a queue, which stops RetireIfUnused from releasing it if
    // the routine is stopped meanwhile.
    state._queued = true;
    state._scheduler->_physicsQueue.push_back(&state);
}

void RoutineScheduler::AwaitRoutine(RoutinePromiseHandle waiting, RoutineState& target) {
    RoutineState& state = StateOf(waiting);
    state._wait = RoutineState::Wait::Routine;
    state._queued = true;
    // No pass polls this wait; the target's End resumes it. A waiter stopped earlier stays owned
    // until then.
    target._waiters.push_back(&state);
}

void RoutineScheduler::RecordFailure(RoutineState& state, std::exception_ptr error) {
    state._error = std::move(error);
}

bool RoutineScheduler::IsDue(RoutineState& state) {
    if (_frame <= state._waitFrame) return false;
    switch (state._wait) {
        case RoutineState::Wait::NextFrame:
            return true;
        case RoutineState::Wait::Seconds:
            // With a wake time of 2.5, a clock of 2.4999995 counts as due, which avoids waiting
            // one more frame over rounding.
            return _gameTime + kTimeEpsilon >= state._wakeTime;
        case RoutineState::Wait::Until:
            return state._condition->Holds();
        default:
            return true;
    }
}

void RoutineScheduler::ResumeFrameWaits() {
    // The working list was emptied by the last pass, so new waits land in an empty queue. They
    // neither disturb this loop nor get a second turn in the same pass.
    std::swap(_frameQueue, _frameWorking);
    for (RoutineState* state : _frameWorking) {
        // Cleared before resuming, because the step may queue the state again and set the flag
        // anew.
        state->_queued = false;
        // Checked before IsDue: a stopped routine's frame is gone, and its condition pointer with
        // it.
        if (state->_status != RoutineStatus::Running) {
            RetireIfUnused(*state);
            continue;
        }
        bool due = false;
        try {
            due = IsDue(*state);
        } catch (...) {
            // A condition that throws fails its routine, as its body throwing would.
            LogRoutineError(std::current_exception());
            End(*state, RoutineStatus::Failed);
            continue;
        }
        if (due) {
            Resume(*state);
        } else {
            // Not due yet: it goes back with its original _waitFrame and _wakeTime, so the wait
            // does not start over.
            state->_queued = true;
            _frameQueue.push_back(state);
        }
    }
    _frameWorking.clear();
}

void RoutineScheduler::ResumePhysicsWaits() {
    // The same swap makes a routine that waits again during this pass resume after the next
    // physics step, not this one.
    std::swap(_physicsQueue, _physicsWorking);
    for (RoutineState* state : _physicsWorking) {
        state->_queued = false;
        if (state->_status == RoutineStatus::Running)
            Resume(*state);
        else
            RetireIfUnused(*state);
    }
    _physicsWorking.clear();
}

}  // namespace engine
