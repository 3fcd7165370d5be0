#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended task waits for before its next step.
struct TaskWait {
    enum class Kind { None, Frame, Seconds, UnscaledSeconds, Condition };
    Kind kind = Kind::None;
    double until = 0;                   // GameTime (Seconds) or UnscaledTime (UnscaledSeconds) to reach
    std::function<bool()> keepWaiting;  // Condition: checked at every frame that runs
};

// A cooperative task written as a C++20 coroutine:
//
//     FrameTask Blink(Image* image) {
//         for (;;) { image->SetActive(false); co_await WaitSeconds{0.5f}; ... }
//     }
//
// A FrameTask does nothing until a component starts it (Component::StartTask); its first
// step then runs inside that call, and each later step at a later frame. `co_await
// NextFrame{}` waits one frame; `co_await WaitSeconds{s}` waits s seconds of game time;
// `co_await WaitWhile{condition}` waits while the condition holds; a wait, even of 0 s, never
// resumes in the frame in which it began.
class FrameTask {
public:
    struct promise_type {
        TaskWait wait;
        std::exception_ptr error;

        FrameTask get_return_object() { return FrameTask(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    FrameTask() = default;
    explicit FrameTask(Handle h) : handle(h) {}
    FrameTask(FrameTask&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    FrameTask& operator=(FrameTask&& o) noexcept {
        if (this != &o) {
            Reset();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    FrameTask(const FrameTask&) = delete;
    FrameTask& operator=(const FrameTask&) = delete;
    ~FrameTask() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle, {}); }

private:
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits real time, unaffected by the time scale.
struct WaitSecondsUnscaled {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits while `keepWaiting` returns true, checking it at every frame that runs, like a loop
// around NextFrame. Unlike that loop it asks for no frames of its own: a host may sleep while
// the condition holds, since only something that happens in a frame (an input, a callback, a
// task) can change it, and the frame after such a change comes at once. Does not wait at all
// when the condition is already false.
struct WaitWhile {
    std::function<bool()> keepWaiting;
    bool await_ready() const { return !keepWaiting(); }
    void await_suspend(FrameTask::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
