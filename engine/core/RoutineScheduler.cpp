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
    state->liveIndex = static_cast<int>(_live.size());
    _live.push_back(state.get());
    if (owner != nullptr) ++owner->_routineCount;
    RoutineHandle result(state);
    Resume(std::move(state));
    return result;
}

void RoutineScheduler::Resume(std::shared_ptr<RoutineState> state) {
    RoutineState* raw = state.get();
    if (raw->status != RoutineStatus::Running) return;
    auto outer = std::exchange(_current, std::move(state));
    raw->executing = true;
    raw->wait = RoutineWait::None;
    raw->handle.resume();
    raw->executing = false;
    // Null when the routine queued itself for a wait; still set when it ended.
    auto self = std::exchange(_current, std::move(outer));
    if (raw->status == RoutineStatus::Stopped) {
        // Stopped from inside its own step: the frame could not be destroyed while it ran.
        if (raw->handle) {
            raw->handle.destroy();
            raw->handle = {};
        }
        return;
    }
    if (raw->handle.done()) {
        if (raw->error) LogRoutineError(raw->error);
        End(*raw, RoutineStatus::Finished);
    }
}

void RoutineScheduler::End(RoutineState& state, RoutineStatus status) {
    if (state.status != RoutineStatus::Running) return;
    state.status = status;
    RemoveLive(state);
    if (!state.executing && state.handle) {
        state.handle.destroy();
        state.handle = {};
    }
    ResumeWaiters(state);
}

void RoutineScheduler::ResumeWaiters(RoutineState& state) {
    auto waiters = std::move(state.waiters);
    state.waiters.clear();
    for (auto& waiter : waiters) Resume(std::move(waiter));
}

void RoutineScheduler::RemoveLive(RoutineState& state) {
    if (state.liveIndex < 0) return;
    RoutineState* last = _live.back();
    _live[state.liveIndex] = last;
    last->liveIndex = state.liveIndex;
    _live.pop_back();
    state.liveIndex = -1;
    if (state.owner != nullptr) --state.owner->_routineCount;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle.State()) End(*handle.State(), RoutineStatus::Stopped);
}

void RoutineScheduler::StopAll(const Component* owner) {
    if (owner == nullptr || owner->_routineCount == 0) return;
    // Ending a routine can start or end others (waiters resume); rescan until none is left.
    for (bool found = true; found;) {
        found = false;
        for (RoutineState* state : _live) {
            if (state->owner != owner) continue;
            End(*state, RoutineStatus::Stopped);
            found = true;
            break;
        }
    }
}

void RoutineScheduler::StopEverything() {
    while (!_live.empty()) End(*_live.back(), RoutineStatus::Stopped);
    _frameQueue.clear();
    _physicsQueue.clear();
}

void RoutineScheduler::WaitFrame(RoutineState& state, RoutineWait kind) {
    state.wait = kind;
    state.waitFrame = _frame;
    _frameQueue.push_back(std::move(_current));
}

void RoutineScheduler::WaitPhysics(RoutineState& state) {
    state.wait = RoutineWait::PhysicsStep;
    _physicsQueue.push_back(std::move(_current));
}

void RoutineScheduler::WaitForRoutine(RoutineState& state,
                                      const std::shared_ptr<RoutineState>& target) {
    state.wait = RoutineWait::Routine;
    target->waiters.push_back(std::move(_current));
}

bool RoutineScheduler::IsDue(RoutineState& state) {
    if (_frame <= state.waitFrame) return false;
    switch (state.wait) {
        case RoutineWait::NextFrame:
            return true;
        case RoutineWait::Seconds:
            return _gameTime + kTimeEpsilon >= state.wakeTime;
        case RoutineWait::Until:
            return (*state.condition)();
        default:
            return true;
    }
}

void RoutineScheduler::ResumeFrameWaits() {
    std::swap(_frameQueue, _frameWorking);
    for (auto& state : _frameWorking) {
        if (state->status != RoutineStatus::Running) continue;
        bool due = false;
        try {
            due = IsDue(*state);
        } catch (...) {
            LogRoutineError(std::current_exception());
            End(*state, RoutineStatus::Finished);
            continue;
        }
        if (due)
            Resume(std::move(state));
        else
            _frameQueue.push_back(std::move(state));
    }
    _frameWorking.clear();
}

void RoutineScheduler::ResumePhysicsWaits() {
    std::swap(_physicsQueue, _physicsWorking);
    for (auto& state : _physicsWorking) Resume(std::move(state));
    _physicsWorking.clear();
}

}  // namespace engine
