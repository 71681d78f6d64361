#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <vector>

namespace engine {

class Component;
class RoutineHandle;
class RoutineScheduler;
class Until;

// Running until the routine ends: Finished when its body returned, Stopped when it was stopped
// (by a handle, by its owner going away or by itself), Failed when its body or its condition
// threw. An ended routine never runs again.
enum class RoutineStatus : std::uint8_t { Running, Finished, Stopped, Failed };

// What the scheduler and the handles share about one routine. Only the scheduler changes it;
// handles read its status. The scheduler keeps one owning reference until the routine has ended
// and left every queue; handles keep their own.
class RoutineState {
public:
    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;

    RoutineStatus Status() const { return _status; }

private:
    friend class RoutineScheduler;
    friend class RoutineHandle;

    enum class Wait : std::uint8_t { None, NextFrame, Seconds, Until, PhysicsStep, Routine };

    std::coroutine_handle<> _handle;
    RoutineScheduler* _scheduler = nullptr;
    Component* _owner = nullptr;
    RoutineStatus _status = RoutineStatus::Running;
    Wait _wait = Wait::None;
    bool _executing = false;
    // In a frame or physics queue, or in another routine's waiters.
    bool _queued = false;
    std::int64_t _waitFrame = 0;
    double _wakeTime = 0.0;
    const Until* _condition = nullptr;
    std::exception_ptr _error;
    // Routines suspended until this one ends.
    std::vector<RoutineState*> _waiters;
    // The owner's routines form an intrusive list, so stopping them costs what they number.
    RoutineState* _ownerPrev = nullptr;
    RoutineState* _ownerNext = nullptr;
    int _ownedIndex = -1;
};

}  // namespace engine
