#include "engine/core/FrameTask.h"

#include <array>
#include <cassert>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/TaskScheduler.h"

// Sanitizer builds take coroutine frames straight from the heap, so a use after free of a
// frame is caught instead of landing in a pooled block.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TARNWICK_FRAME_POOL 0
#else
#define TARNWICK_FRAME_POOL 1
#endif

namespace engine {

namespace {

// Size classes of 64, 128, ... 8192 bytes, each a free list of blocks. Frames are only made on
// the main thread, so the pool needs no lock. Larger frames go to the heap.
class FramePool {
public:
    static constexpr std::size_t kClassCount = 8;
    static constexpr std::size_t kSmallest = 64;

    void* Allocate(std::size_t size) {
        std::size_t index = ClassOf(size);
        if (!TARNWICK_FRAME_POOL || index >= kClassCount) {
            return ::operator new(size);
        }
        ++stats_.blocksInUse;
        auto& list = free_[index];
        if (!list.empty()) {
            void* block = list.back();
            list.pop_back();
            return block;
        }
        ++stats_.blocksAllocated;
        return ::operator new(kSmallest << index);
    }

    void Free(void* block, std::size_t size) {
        std::size_t index = ClassOf(size);
        if (!TARNWICK_FRAME_POOL || index >= kClassCount) {
            ::operator delete(block);
            return;
        }
        --stats_.blocksInUse;
        free_[index].push_back(block);
    }

    FramePoolStats Stats() const { return stats_; }

    ~FramePool() {
        for (auto& list : free_) {
            for (void* block : list) {
                ::operator delete(block);
            }
        }
    }

private:
    static std::size_t ClassOf(std::size_t size) {
        std::size_t index = 0;
        while ((kSmallest << index) < size) {
            ++index;
        }
        return index;
    }

    std::array<std::vector<void*>, kClassCount> free_;
    FramePoolStats stats_;
};

FramePool& Pool() {
    static FramePool pool;
    return pool;
}

}  // namespace

void* FrameTask::promise_type::operator new(std::size_t size) {
    return Pool().Allocate(size);
}

void FrameTask::promise_type::operator delete(void* frame, std::size_t size) {
    Pool().Free(frame, size);
}

FramePoolStats GetFramePoolStats() {
    return Pool().Stats();
}

FrameTask& FrameTask::operator=(FrameTask&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

FrameTask::~FrameTask() {
    if (handle_) {
        handle_.destroy();
    }
}

FrameTask::Handle FrameTask::Release() {
    Handle handle = handle_;
    handle_ = {};
    return handle;
}

coro::coroutine_handle<> FrameTask::await_suspend(Handle outer) noexcept {
    promise_type& inner = handle_.promise();
    inner.taskSlot = outer.promise().taskSlot;
    inner.continuation = outer;
    return handle_;
}

coro::coroutine_handle<> FrameTask::FinalAwaiter::await_suspend(Handle finished) noexcept {
    coro::coroutine_handle<> continuation = finished.promise().continuation;
    return continuation ? continuation : coro::noop_coroutine();
}

void Wait::await_suspend(FrameTask::Handle task) const noexcept {
    assert(task.promise().taskSlot != kNoTask && "a frame task must be started with StartTask");
    Engine::Get().Tasks().Park(task.promise().taskSlot, task, kind, seconds);
}

}  // namespace engine
