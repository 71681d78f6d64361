#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class RoutineScheduler;

enum class RoutineStatus { Running, Finished, Stopped };

enum class RoutineWait : std::uint8_t { None, NextFrame, Seconds, Until, PhysicsStep, Routine };

// What the scheduler and the handles share about one routine. The scheduler keeps one owning
// reference until the routine has ended and left every queue; handles keep their own.
struct RoutineState {
    std::coroutine_handle<> handle;
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    RoutineStatus status = RoutineStatus::Running;
    RoutineWait wait = RoutineWait::None;
    bool executing = false;
    // In a frame or physics queue, or in another routine's waiters.
    bool queued = false;
    std::int64_t waitFrame = 0;
    double wakeTime = 0.0;
    const std::function<bool()>* condition = nullptr;
    std::exception_ptr error;
    // Routines suspended until this one ends.
    std::vector<RoutineState*> waiters;
    // The owner's routines form an intrusive list, so stopping them costs what they number.
    RoutineState* ownerPrev = nullptr;
    RoutineState* ownerNext = nullptr;
    int ownedIndex = -1;
};

// The return type of a routine: `Routine Blink() { for (;;) { ...; co_await Seconds(0.5f); } }`.
// A Routine does nothing until it is given to StartRoutine, whose call runs its first step.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept {
            if (state != nullptr) state->error = std::current_exception();
        }
    };

    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    std::coroutine_handle<promise_type> Release() {
        auto h = _handle;
        _handle = {};
        return h;
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
    std::coroutine_handle<promise_type> _handle;
};

using RoutinePromiseHandle = std::coroutine_handle<Routine::promise_type>;

// A started routine. Copies name the same routine. An empty handle names none.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}

    explicit operator bool() const { return _state != nullptr; }
    bool IsRunning() const { return _state && _state->status == RoutineStatus::Running; }
    RoutineStatus Status() const { return _state ? _state->status : RoutineStatus::Stopped; }
    const std::shared_ptr<RoutineState>& State() const { return _state; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

    // `co_await handle` waits until that routine has ended (finished, stopped or failed).
    struct Awaiter {
        std::shared_ptr<RoutineState> target;
        bool await_ready() const noexcept {
            return !target || target->status != RoutineStatus::Running;
        }
        void await_suspend(RoutinePromiseHandle waiting);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{_state}; }

private:
    std::shared_ptr<RoutineState> _state;
};

// --- waits

// Resumes in the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutinePromiseHandle waiting) const;
    void await_resume() const noexcept {}
};

// Resumes in the first routine pass, in a later frame, at which this many seconds of scaled game
// time have passed. With a time scale of 0 it waits for as long as the scale stays 0.
struct Seconds {
    explicit Seconds(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutinePromiseHandle waiting) const;
    void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds; otherwise checks it in every later frame's
// routine pass.
struct Until {
    explicit Until(std::function<bool()> condition) : condition(std::move(condition)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(RoutinePromiseHandle waiting) const;
    void await_resume() const noexcept {}
};

// Resumes after the next physics step's simulation and contact callbacks.
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutinePromiseHandle waiting) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
