/*
 * Counts a run up as a routine on an owner component: Start launches it, Execute advances it once
 * a frame, and Stop or the destructor cuts it short. Execute carries a shared pointer to its own
 * timer, which is null when no shared pointer owns the timer. Start and Stop coordinate with the
 * routine through the running flag, the stop counter and the stored handle.
 */
#include "framework/utilities/TimedEvent.h"

#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "framework/utilities/TimedEventInstance.h"

namespace tarnwick::Runtime::Utilities {

TimedEvent::TimedEvent(engine::Ref<engine::Component> owner, float time, Action onTimesUp)
    : m_time(time), m_action(std::move(onTimesUp)), m_owner(std::move(owner)) {}

TimedEvent::~TimedEvent() {
    HaltTicker();
}

void TimedEvent::Start(float t, Action onTimesUp) {
    if (_isRunning) return;
    if (!m_owner) throw engine::MissingReferenceError("TimedEvent started without a live owner");
    const float duration = t == kConfiguredTime ? m_time : t;
    Action action = onTimesUp ? std::move(onTimesUp) : m_action;
    const unsigned stopsBefore = _stops;
    engine::RoutineHandle handle = engine::StartRoutine(
        m_owner.Get(), Execute(duration, std::move(action), weak_from_this().lock()));
    timerTicker = handle;
    if (_stops != stopsBefore && handle.IsRunning()) {
        // Cleared first, because ending the routine can release the timer pointer it carries; no
        // member is touched afterwards.
        timerTicker = {};
        engine::StopRoutine(handle);
    }
}

std::shared_ptr<TimedEvent> TimedEvent::Start(float t, Action onTimesOut,
                                              engine::Ref<engine::Component> owner) {
    if (!owner) owner = &TimedEventInstance::Shared();
    auto timer = std::make_shared<TimedEvent>(owner, t, std::move(onTimesOut));
    timer->Start(kConfiguredTime, {});
    return timer;
}

void TimedEvent::Stop() {
    // A subscriber may drop the last outside pointer to a shared timer.
    auto keepAlive = weak_from_this().lock();
    ++_stops;
    HaltTicker();
    timerTicker = {};
    _isRunning = false;
    onTimerTick.Invoke(1.0f);
    _progress = 1.0f;
}

void TimedEvent::HaltTicker() {
    // Also works while no runtime is current: the routine knows its scheduler.
    timerTicker.Stop();
}

engine::Routine TimedEvent::Execute(float t, Action onTimesUp,
                                    [[maybe_unused]] std::shared_ptr<TimedEvent> keepAlive) {
    _isRunning = true;
    _progress = 0.0f;
    float cooldown = 0.0f;
    // IEEE division: a zero duration gives an infinite rate and the run ends a frame later.
    const float rate = 1.0f / t;
    // Tested only after the wait, so the last tick can exceed 1: with 2 s and steps of 0.5 s the
    // ticks are 0.25, 0.5, 0.75, 1.0 and 1.25, and the action fires one frame later.
    do {
        cooldown += engine::Time().stepSeconds * rate;
        onTimerTick.Invoke(cooldown);
        _progress = cooldown;
        co_await engine::NextFrame();
    } while (cooldown <= 1.0f);
    // Cleared before the action runs, since Start ignores calls while the flag is set and the
    // action may want to start the timer again.
    _isRunning = false;
    if (onTimesUp) onTimesUp();
    _progress = 1.0f;
}

}  // namespace tarnwick::Runtime::Utilities
