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
}  // namespace

RoutineScheduler::RoutineScheduler() {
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
    state->handle = handle;
    state->scheduler = this;
    state->owner = owner;
    handle.promise().state = state.get();
    state->ownedIndex = static_cast<int>(_owned.size());
    _owned.push_back(state);
    ++_running;
    LinkToOwner(*state);
    Resume(*state);
    return RoutineHandle(std::move(state));
}

void RoutineScheduler::LinkToOwner(RoutineState& state) {
    if (state.owner == nullptr) return;
    RoutineState*& head = state.owner->_routines;
    state.ownerNext = head;
    if (head != nullptr) head->ownerPrev = &state;
    head = &state;
}

void RoutineScheduler::UnlinkFromOwner(RoutineState& state) {
    if (state.owner == nullptr) return;
    if (state.ownerPrev != nullptr)
        state.ownerPrev->ownerNext = state.ownerNext;
    else if (state.owner->_routines == &state)
        state.owner->_routines = state.ownerNext;
    if (state.ownerNext != nullptr) state.ownerNext->ownerPrev = state.ownerPrev;
    state.ownerPrev = state.ownerNext = nullptr;
}

void RoutineScheduler::Resume(RoutineState& state) {
    if (state.status != RoutineStatus::Running) return;
    RoutineState* outer = std::exchange(_current, &state);
    state.executing = true;
    state.wait = RoutineWait::None;
    state.handle.resume();
    state.executing = false;
    _current = outer;
    if (state.status == RoutineStatus::Stopped) {
        // Stopped from inside its own step: the frame could not be destroyed while it ran.
        DestroyFrame(state);
        RetireIfUnused(state);
        return;
    }
    if (state.handle.done()) {
        if (state.error) LogRoutineError(state.error);
        End(state, RoutineStatus::Finished);
    }
}

void RoutineScheduler::DestroyFrame(RoutineState& state) {
    if (!state.handle) return;
    state.handle.destroy();
    state.handle = {};
}

void RoutineScheduler::End(RoutineState& state, RoutineStatus status) {
    if (state.status != RoutineStatus::Running) return;
    state.status = status;
    --_running;
    UnlinkFromOwner(state);
    if (!state.executing) DestroyFrame(state);
    // Waiters go on at once, in the pass in which this routine ended.
    auto waiters = std::move(state.waiters);
    state.waiters.clear();
    for (RoutineState* waiter : waiters) {
        waiter->queued = false;
        if (waiter->status == RoutineStatus::Running)
            Resume(*waiter);
        else
            RetireIfUnused(*waiter);
    }
    RetireIfUnused(state);
}

void RoutineScheduler::RetireIfUnused(RoutineState& state) {
    if (state.status == RoutineStatus::Running || state.queued || state.executing ||
        state.ownedIndex < 0)
        return;
    // Last: this may release the state itself.
    int index = state.ownedIndex;
    state.ownedIndex = -1;
    std::shared_ptr<RoutineState> keep = std::move(_owned[index]);
    if (index != static_cast<int>(_owned.size()) - 1) {
        _owned[index] = std::move(_owned.back());
        _owned[index]->ownedIndex = index;
    }
    _owned.pop_back();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle.State()) End(*handle.State(), RoutineStatus::Stopped);
}

void RoutineScheduler::StopAll(Component* owner) {
    if (owner == nullptr) return;
    // Ending one routine can resume waiters that start others; go on until none is left.
    while (owner->_routines != nullptr) End(*owner->_routines, RoutineStatus::Stopped);
}

void RoutineScheduler::StopEverything() {
    for (std::size_t i = 0; i < _owned.size();) {
        RoutineState& state = *_owned[i];
        if (state.status == RoutineStatus::Running) {
            End(state, RoutineStatus::Stopped);
            i = 0;  // ending may have reordered the list
            continue;
        }
        ++i;
    }
    _frameQueue.clear();
    _physicsQueue.clear();
    for (auto& state : _owned) state->ownedIndex = -1;
    _owned.clear();
}

void RoutineScheduler::WaitFrame(RoutineState& state, RoutineWait kind) {
    state.wait = kind;
    state.waitFrame = _frame;
    state.queued = true;
    _frameQueue.push_back(&state);
}

void RoutineScheduler::WaitPhysics(RoutineState& state) {
    state.wait = RoutineWait::PhysicsStep;
    state.queued = true;
    _physicsQueue.push_back(&state);
}

void RoutineScheduler::WaitForRoutine(RoutineState& state, RoutineState& target) {
    state.wait = RoutineWait::Routine;
    state.queued = true;
    target.waiters.push_back(&state);
}

bool RoutineScheduler::IsDue(RoutineState& state) {
    if (_frame <= state.waitFrame) return false;
    switch (state.wait) {
        case RoutineWait::NextFrame:
            return true;
        case RoutineWait::Seconds:
            return _gameTime + kTimeEpsilon >= state.wakeTime;
        case RoutineWait::Until:
            return state.condition->Holds();
        default:
            return true;
    }
}

void RoutineScheduler::ResumeFrameWaits() {
    std::swap(_frameQueue, _frameWorking);
    for (RoutineState* state : _frameWorking) {
        state->queued = false;
        if (state->status != RoutineStatus::Running) {
            RetireIfUnused(*state);
            continue;
        }
        bool due = false;
        try {
            due = IsDue(*state);
        } catch (...) {
            LogRoutineError(std::current_exception());
            End(*state, RoutineStatus::Finished);
            continue;
        }
        if (due) {
            Resume(*state);
        } else {
            state->queued = true;
            _frameQueue.push_back(state);
        }
    }
    _frameWorking.clear();
}

void RoutineScheduler::ResumePhysicsWaits() {
    std::swap(_physicsQueue, _physicsWorking);
    for (RoutineState* state : _physicsWorking) {
        state->queued = false;
        if (state->status == RoutineStatus::Running)
            Resume(*state);
        else
            RetireIfUnused(*state);
    }
    _physicsWorking.clear();
}

}  // namespace engine
