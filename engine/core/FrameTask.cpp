#include "engine/core/FrameTask.h"

#include <array>
#include <cassert>
#include <new>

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

// Size classes of 64, 128, ... 8192 bytes, each a free list threaded through its free blocks
// (so freeing never allocates). Frames are only made on the main thread, so the pool needs no
// lock. Larger frames go to the heap. Blocks are made ahead when the pool is first used, before
// any level, for as many tasks as a level runs at once (items flying to the pencil, bursts,
// fading amounts, obstacles' moves), so that starting a task mid-level takes a pooled block.
class FramePool {
public:
    static constexpr std::size_t kClassCount = 8;
    static constexpr std::size_t kSmallest = 64;

    FramePool() {
        for (std::size_t index = 0; index < kClassCount; ++index) {
            for (std::size_t i = 0; TARNWICK_FRAME_POOL && i < kMadeAhead[index]; ++i) {
                ++stats_.blocksAllocated;
                Push(index, ::operator new(kSmallest << index));
            }
        }
    }

    void* Allocate(std::size_t size) {
        std::size_t index = ClassOf(size);
        if (!TARNWICK_FRAME_POOL || index >= kClassCount) {
            return ::operator new(size);
        }
        ++stats_.blocksInUse;
        if (FreeBlock* block = free_[index]) {
            free_[index] = block->next;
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
        Push(index, block);
    }

    FramePoolStats Stats() const { return stats_; }

    ~FramePool() {
        for (FreeBlock*& list : free_) {
            while (FreeBlock* block = list) {
                list = block->next;
                ::operator delete(block);
            }
        }
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    // Per class, from 64 bytes up: most tasks' frames take a few hundred bytes.
    static constexpr std::array<std::size_t, kClassCount> kMadeAhead = {256, 256, 256, 128,
                                                                        64,  16,  8,   4};

    static std::size_t ClassOf(std::size_t size) {
        std::size_t index = 0;
        while ((kSmallest << index) < size) {
            ++index;
        }
        return index;
    }

    void Push(std::size_t index, void* block) {
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = free_[index];
        free_[index] = freed;
    }

    std::array<FreeBlock*, kClassCount> free_{};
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
