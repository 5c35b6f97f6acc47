#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>

#include "engine/core/Coroutine.h"

namespace engine {

// What a parked frame task waits for.
enum class WaitKind : uint8_t {
    None,
    NextFrame,      // the next frame's task phase
    ScaledSeconds,  // N seconds of scaled time; a wait of 0 still resumes in a later frame
    RealSeconds,    // N seconds of real (unscaled) time, also in a later frame
    FixedStep,      // right after the next physics step
    EndOfFrame,     // after this frame has been drawn
};

inline constexpr uint32_t kNoTask = 0xffffffffu;

// A frame task: a C++20 coroutine started on a component (`Component::StartTask`). It runs
// synchronously up to its first wait, then resumes in the frame phase its wait names:
//
//     FrameTask Blink() {
//         while (true) {
//             co_await WaitSeconds(0.5f);
//             renderer->SetEnabled(!renderer->Enabled());
//         }
//     }
//
// A task may also `co_await` another FrameTask: the inner one runs at once, and the outer one
// goes on after the inner one ends. Coroutine frames come from a pool, so starting a task
// allocates nothing once the pool is warm.
class FrameTask {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        FrameTask get_return_object() { return FrameTask(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size);

        // The scheduler record this coroutine runs under; nested tasks share their outer one's.
        uint32_t taskSlot = kNoTask;
        // The task that awaits this one, resumed when this one ends.
        coro::coroutine_handle<> continuation;
    };

    FrameTask() = default;
    FrameTask(FrameTask&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    FrameTask& operator=(FrameTask&& other) noexcept;
    FrameTask(const FrameTask&) = delete;
    FrameTask& operator=(const FrameTask&) = delete;
    ~FrameTask();

    bool Valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine over to the scheduler, which then owns its frame.
    Handle Release();

    // Awaiting a task runs it in place, as part of the awaiting task.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    coro::coroutine_handle<> await_suspend(Handle outer) noexcept;
    void await_resume() const noexcept {}

private:
    explicit FrameTask(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// The awaitable behind the five waits.
struct Wait {
    WaitKind kind;
    double seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle task) const noexcept;
    void await_resume() const noexcept {}
};

inline Wait NextFrame() {
    return {WaitKind::NextFrame, 0.0};
}
inline Wait WaitSeconds(float seconds) {
    return {WaitKind::ScaledSeconds, seconds};
}
inline Wait WaitRealSeconds(float seconds) {
    return {WaitKind::RealSeconds, seconds};
}
inline Wait WaitFixedStep() {
    return {WaitKind::FixedStep, 0.0};
}
inline Wait WaitEndOfFrame() {
    return {WaitKind::EndOfFrame, 0.0};
}

// The coroutine-frame pool behind FrameTask, exposed for the benchmarks' figures.
struct FramePoolStats {
    std::size_t blocksAllocated = 0;  // blocks ever taken from the heap
    std::size_t blocksInUse = 0;
};
FramePoolStats GetFramePoolStats();

}  // namespace engine
