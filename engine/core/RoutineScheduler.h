#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

// Runs frame routines: keeps the queues of suspended routines and resumes them at their points of
// the frame. Queues hold plain pointers and are swapped, not copied, so a steady frame allocates
// nothing; the scheduler's own reference keeps a routine's state alive while any queue may still
// hold it.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine over and runs its first step at once.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(Component* owner);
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

    // Routines that have not ended.
    int LiveCount() const { return _running; }

    // The waits' side: called from inside the running routine as it suspends.
    static void AwaitNextFrame(RoutinePromiseHandle waiting);
    static void AwaitSeconds(RoutinePromiseHandle waiting, float seconds);
    static void AwaitCondition(RoutinePromiseHandle waiting, const Until& condition);
    static void AwaitPhysicsStep(RoutinePromiseHandle waiting);
    static void AwaitRoutine(RoutinePromiseHandle waiting, RoutineState& target);
    // The routine's body threw; it ends as Failed once its step has returned.
    static void RecordFailure(RoutineState& state, std::exception_ptr error);

private:
    void WaitFrame(RoutineState& state, RoutineState::Wait kind);
    void Resume(RoutineState& state);
    void End(RoutineState& state, RoutineStatus status);
    void DestroyFrame(RoutineState& state);
    void RetireIfUnused(RoutineState& state);
    bool IsDue(RoutineState& state);
    void LinkToOwner(RoutineState& state);
    void UnlinkFromOwner(RoutineState& state);

    std::vector<RoutineState*> _frameQueue, _frameWorking;
    std::vector<RoutineState*> _physicsQueue, _physicsWorking;
    std::vector<std::shared_ptr<RoutineState>> _owned;
    RoutineState* _current = nullptr;
    int _running = 0;
    double _gameTime = 0.0;
    std::int64_t _frame = 0;
};

}  // namespace engine
