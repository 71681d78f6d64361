#pragma once
#include <coroutine>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/RoutineState.h"

namespace engine {

class Component;
class RoutineScheduler;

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
        void unhandled_exception() noexcept;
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

// A started routine. Copies name the same routine. An empty handle names none and reads as
// Stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;

    explicit operator bool() const { return _state != nullptr; }
    bool IsRunning() const { return _state && _state->_status == RoutineStatus::Running; }
    RoutineStatus Status() const { return _state ? _state->_status : RoutineStatus::Stopped; }
    // Ends the routine if it is still running; its waiters go on at once. Works from inside the
    // routine itself (its current step finishes, and it never resumes) and without a current
    // runtime, since the routine knows its scheduler.
    void Stop() const;
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

    // `co_await handle` waits until that routine has ended (finished, stopped or failed).
    struct Awaiter {
        std::shared_ptr<RoutineState> target;
        bool await_ready() const noexcept {
            return !target || target->Status() != RoutineStatus::Running;
        }
        void await_suspend(RoutinePromiseHandle waiting) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{_state}; }

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}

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
// routine pass. Use it directly in `co_await Until(...)`: it refers to the condition, which lives
// as long as the co_await expression does.
class Until {
public:
    template <class F>
    requires std::is_invocable_r_v<bool, F&>
    explicit Until(F&& condition)
        : _condition(const_cast<void*>(static_cast<const void*>(&condition))),
          _test(&Test<std::remove_reference_t<F>>) {
        // GCC 12 destroys a temporary argument of a co_await expression twice; a capture with a
        // destructor (a Ref, a shared_ptr) would be released twice. Name such a condition first.
        static_assert(std::is_lvalue_reference_v<F> ||
                          std::is_trivially_destructible_v<std::remove_reference_t<F>>,
                      "a temporary condition must capture by reference; name it when it owns data");
    }
    Until(const Until&) = delete;
    Until& operator=(const Until&) = delete;

    bool Holds() const { return _test(_condition); }
    bool await_ready() const { return Holds(); }
    void await_suspend(RoutinePromiseHandle waiting) const;
    void await_resume() const noexcept {}

private:
    template <class F>
    static bool Test(void* condition) {
        return static_cast<bool>((*static_cast<F*>(condition))());
    }

    void* _condition;
    bool (*_test)(void*);
};

// Resumes after the next physics step's simulation and contact callbacks.
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutinePromiseHandle waiting) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
