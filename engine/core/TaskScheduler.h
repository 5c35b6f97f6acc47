#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/FrameTask.h"
#include "engine/core/MethodKey.h"

namespace engine {

class Component;
class Clock;

// Names a started task so it can be stopped or asked about later.
struct TaskHandle {
    uint32_t slot = kNoTask;
    uint32_t version = 0;
    bool operator==(const TaskHandle&) const = default;
};

// Runs the frame tasks of all components. Each started task has a record; a parked task sits
// in the queue of the frame phase its wait names, in the order it parked.
class TaskScheduler {
public:
    explicit TaskScheduler(const Clock& clock);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Takes the task over and runs it up to its first wait. The caller has checked that the
    // owner may run tasks. A delayed call is a task that StopAllTasks leaves alone.
    TaskHandle Start(Component& owner, FrameTask task, const MethodKey* delayedCall = nullptr);

    bool IsRunning(TaskHandle handle) const;
    void Stop(TaskHandle handle);
    // Ends the owner's tasks: plain tasks, delayed calls, or both.
    enum class Which { Tasks, DelayedCalls, All };
    void StopOwned(Component& owner, Which which);
    void StopDelayedCall(Component& owner, const MethodKey& key);
    // For a component being deleted: ends its tasks; one that is running right now (it deleted
    // its own component) is cut loose and ends when it next waits.
    void ForgetOwner(Component& owner);
    bool HasDelayedCall(const Component& owner, const MethodKey* key) const;

    // Called by the wait awaitables when a task parks.
    void Park(uint32_t slot, coro::coroutine_handle<> leaf, WaitKind kind, double seconds);

    // The frame phases.
    void ResumeFrameWaits();  // next frame, scaled and real seconds
    void ResumeFixedStepWaits();
    void ResumeEndOfFrameWaits();

    std::size_t RunningCount() const { return running_; }

private:
    struct Record {
        coro::coroutine_handle<> root;
        coro::coroutine_handle<> leaf;
        Component* owner = nullptr;
        double wakeAt = 0.0;
        uint64_t parkFrame = 0;
        uint32_t version = 1;
        WaitKind wait = WaitKind::None;
        bool inUse = false;
        bool resuming = false;
        bool stopRequested = false;
        bool delayedCall = false;
        MethodKey key;
        // The owner's other running tasks, newest first (kNoTask at either end).
        uint32_t newerOfOwner = kNoTask;
        uint32_t olderOfOwner = kNoTask;
    };
    struct Entry {
        uint32_t slot;
        uint32_t version;
    };

    void Resume(uint32_t slot);
    void Release(uint32_t slot);
    // Ends the owner's tasks that `matches` picks.
    template <class Matches>
    void ReleaseOwned(Component& owner, Matches matches);
    // Puts the record first in its owner's list of tasks, or takes it out of it.
    void LinkToOwner(uint32_t slot);
    void UnlinkFromOwner(uint32_t slot);
    bool IsReady(const Record& record) const;
    template <class ShouldResume>
    void RunQueue(std::vector<Entry>& queue, ShouldResume shouldResume);

    const Clock& clock_;
    std::vector<Record> records_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Entry> frameQueue_;
    std::vector<Entry> fixedQueue_;
    std::vector<Entry> endQueue_;
    std::vector<Entry> scratch_;
    std::size_t running_ = 0;
};

}  // namespace engine
