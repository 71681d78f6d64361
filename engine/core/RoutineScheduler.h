#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

// Runs frame routines: keeps the queues of suspended routines and resumes them at their points of
// the frame. Queues are swapped, not copied, so a steady frame allocates nothing.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine over and runs its first step at once.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* owner);
    void StopEverything();

    // The clock the waits read; the runtime sets it at the start of each frame.
    void SetClock(double gameTime, std::int64_t frame) {
        _gameTime = gameTime;
        _frame = frame;
    }
    double GameTime() const { return _gameTime; }

    // The frame's routine pass: next-frame waits, timed waits and conditions.
    void ResumeFrameWaits();
    // After each physics step's contacts.
    void ResumePhysicsWaits();

    int LiveCount() const { return static_cast<int>(_live.size()); }

    // Called by the waits from inside the running routine.
    void WaitFrame(RoutineState& state, RoutineWait kind);
    void WaitPhysics(RoutineState& state);
    void WaitForRoutine(RoutineState& state, const std::shared_ptr<RoutineState>& target);

private:
    void Resume(std::shared_ptr<RoutineState> state);
    void End(RoutineState& state, RoutineStatus status);
    void ResumeWaiters(RoutineState& state);
    bool IsDue(RoutineState& state);
    void RemoveLive(RoutineState& state);

    std::vector<std::shared_ptr<RoutineState>> _frameQueue, _frameWorking;
    std::vector<std::shared_ptr<RoutineState>> _physicsQueue, _physicsWorking;
    std::vector<RoutineState*> _live;
    std::shared_ptr<RoutineState> _current;
    double _gameTime = 0.0;
    std::int64_t _frame = 0;
};

}  // namespace engine
