// SPDX-License-Identifier: MIT
// Timed routines: C++20 coroutines owned by a behaviour.
//
//   Routine Blink() { for (;;) { co_await wait(0.5f); toggle(); } }   // 0.5 s of game time
//   startRoutine("Blink");                                            // by its reflected name
//
// Waits sit in a timer queue ordered by due time, so waiting routines cost nothing per frame.
// A time scale of 0 freezes game-time waits; real-time waits go on.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

namespace o17 {

class Behaviour;

/// Identifier of a running routine; 0 means none. Routines are stopped through their owner.
using RoutineId = uint64_t;

/// The return type of a timed routine. It starts suspended; the owner's `startRoutine` runs it
/// at once up to its first wait.
class Routine {
public:
    struct promise_type {
        RoutineId id = 0;
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine over (to the scheduler).
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    Handle h_ = nullptr;
};

namespace detail {
/// Parks the running routine until `seconds` of game time (or real time) have passed.
struct WaitAwaiter {
    double seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
/// Parks the running routine until the next frame's routine phase.
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
/// Parks the running routine until the routine `child` has ended.
struct JoinAwaiter {
    RoutineId child;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Wait `seconds` of game time (frozen at time scale 0).
inline detail::WaitAwaiter wait(float seconds) { return {seconds, false}; }
/// Wait `seconds` of real time, whatever the time scale.
inline detail::WaitAwaiter waitRealtime(float seconds) { return {seconds, true}; }
/// Wait until the next frame.
inline detail::NextFrameAwaiter nextFrame() { return {}; }
/// Wait until the routine `id` (from `startRoutine`) has ended; `co_await join(startRoutine(...))`.
inline detail::JoinAwaiter join(RoutineId id) { return {id}; }

}  // namespace o17
