#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

// Identifies a running timed sequence; the default value is none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// What a suspended sequence waits for.
enum class RoutineWait { NextFrame, ScaledSeconds, RealSeconds };

// A timed sequence: a C++20 coroutine that waits with `co_await` on NextFrame, WaitForSeconds
// or WaitForSecondsRealtime. Start it with Component::StartRoutine.
class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::NextFrame;
        float seconds = 0.0f;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

namespace detail {
struct RoutineAwaiter {
    RoutineWait wait;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = wait;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes on the next frame.
inline detail::RoutineAwaiter NextFrame() { return {RoutineWait::NextFrame, 0.0f}; }
// Resumes once `seconds` of scaled game time have passed (stands still at time scale 0).
inline detail::RoutineAwaiter WaitForSeconds(float seconds) { return {RoutineWait::ScaledSeconds, seconds}; }
// Resumes once `seconds` of real time have passed, whatever the time scale.
inline detail::RoutineAwaiter WaitForSecondsRealtime(float seconds) { return {RoutineWait::RealSeconds, seconds}; }

}  // namespace engine
