#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"

namespace tarnwick::Runtime::Utilities {

// A reusable timer in scaled game time: counts a duration up frame by frame as a routine of its
// owner, tells its subscribers the elapsed fraction and fires its action once the fraction has
// passed 1.
//
// Timers made by the static Start are shared objects that their own routine keeps alive, so a
// caller may drop the returned pointer and the timer still fires. A timer made directly (a member
// of a component, say) stops its routine when it is destroyed.
class TimedEvent : public std::enable_shared_from_this<TimedEvent> {
public:
    using Action = std::function<void()>;
    // The duration that makes a run use the configured one.
    static constexpr float kConfiguredTime = -1.0f;

    // Nothing starts here; `owner` must be a live component by the time Start is called.
    TimedEvent(engine::Ref<engine::Component> owner, float time, Action onTimesUp);
    ~TimedEvent();
    TimedEvent(const TimedEvent&) = delete;
    TimedEvent& operator=(const TimedEvent&) = delete;

    // Ignored while a run is in progress. Runs the first tick before returning. Throws
    // MissingReferenceError when the owner is gone.
    void Start(float t = kConfiguredTime, Action onTimesUp = {});
    // A new timer started on `owner`, or on the shared hidden runner when `owner` is null or
    // destroyed.
    static std::shared_ptr<TimedEvent> Start(float t, Action onTimesOut,
                                             engine::Ref<engine::Component> owner);
    // Ends the run without firing the action and ticks the subscribers with 1 (also when idle).
    void Stop();

    bool IsRunning() const { return _isRunning; }
    // Elapsed fraction of the current run; 1 when idle.
    float Progress() const { return _progress; }

    engine::Signal<TimedEvent, float> onTimerTick;

private:
    engine::Routine Execute(float t, Action onTimesUp, std::shared_ptr<TimedEvent> keepAlive);
    void HaltTicker();

    float m_time;
    Action m_action;
    engine::Ref<engine::Component> m_owner;
    bool _isRunning = false;
    float _progress = 1.0f;
    engine::RoutineHandle timerTicker;
    // Counts Stop calls, so that a Stop from inside the first tick (before the handle is known)
    // still ends the run.
    unsigned _stops = 0;
};

}  // namespace tarnwick::Runtime::Utilities
