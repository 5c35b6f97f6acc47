#include "engine/core/TaskScheduler.h"

#include "engine/core/Clock.h"
#include "engine/core/Component.h"

namespace engine {

namespace {

// Frame times are sums of floating-point deltas and waits come in single precision; a wait that
// should end exactly on a frame must not slip to the next one by a rounding error.
constexpr double kTimeTolerance = 1e-6;

// Room for as many running tasks as a level has at once, made when the engine starts, so that
// the records and queues do not grow mid-level.
constexpr std::size_t kReservedTasks = 1024;

}  // namespace

TaskScheduler::TaskScheduler(const Clock& clock) : clock_(clock) {
    records_.reserve(kReservedTasks);
    freeSlots_.reserve(kReservedTasks);
    for (std::vector<Entry>* queue : {&frameQueue_, &fixedQueue_, &endQueue_, &scratch_}) {
        queue->reserve(kReservedTasks);
    }
}

TaskScheduler::~TaskScheduler() {
    for (Record& record : records_) {
        if (record.inUse && record.root) {
            record.root.destroy();
        }
    }
}

TaskHandle TaskScheduler::Start(Component& owner, FrameTask task, const MethodKey* delayedCall) {
    FrameTask::Handle root = task.Release();
    if (!root) {
        return {};
    }
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& record = records_[slot];
    record.root = root;
    record.leaf = root;
    record.owner = &owner;
    record.wait = WaitKind::None;
    record.inUse = true;
    record.stopRequested = false;
    record.delayedCall = delayedCall != nullptr;
    record.key = delayedCall ? *delayedCall : MethodKey{};
    root.promise().taskSlot = slot;
    LinkToOwner(slot);
    ++running_;

    TaskHandle handle{slot, record.version};
    Resume(slot);
    return handle;
}

bool TaskScheduler::IsRunning(TaskHandle handle) const {
    if (handle.slot >= records_.size()) {
        return false;
    }
    const Record& record = records_[handle.slot];
    return record.inUse && record.version == handle.version && !record.stopRequested;
}

void TaskScheduler::Stop(TaskHandle handle) {
    if (IsRunning(handle)) {
        Release(handle.slot);
    }
}

// Newest first. Ending a task destroys its coroutine, whose locals may end other tasks of the
// owner: after each one ended the walk starts again from the owner's newest task. A task that
// is running right now only gets its stop request, stays in the list and is passed over.
template <class Matches>
void TaskScheduler::ReleaseOwned(Component& owner, Matches matches) {
    uint32_t slot = owner.firstTask_;
    while (slot != kNoTask) {
        const Record& record = records_[slot];
        const uint32_t older = record.olderOfOwner;
        if (matches(record) && !record.resuming) {
            Release(slot);
            slot = owner.firstTask_;
            continue;
        }
        if (matches(record)) {
            Release(slot);
        }
        slot = older;
    }
}

void TaskScheduler::StopOwned(Component& owner, Which which) {
    ReleaseOwned(owner, [which](const Record& record) {
        return which == Which::All || (which == Which::DelayedCalls) == record.delayedCall;
    });
}

void TaskScheduler::StopDelayedCall(Component& owner, const MethodKey& key) {
    ReleaseOwned(owner,
                 [&key](const Record& record) { return record.delayedCall && record.key == key; });
}

void TaskScheduler::ForgetOwner(Component& owner) {
    StopOwned(owner, Which::All);
    for (uint32_t slot = owner.firstTask_; slot != kNoTask;) {
        Record& record = records_[slot];
        slot = record.olderOfOwner;
        record.owner = nullptr;
        record.newerOfOwner = record.olderOfOwner = kNoTask;
    }
    owner.firstTask_ = kNoTask;
}

bool TaskScheduler::HasDelayedCall(const Component& owner, const MethodKey* key) const {
    for (uint32_t slot = owner.firstTask_; slot != kNoTask; slot = records_[slot].olderOfOwner) {
        const Record& record = records_[slot];
        if (record.delayedCall && !record.stopRequested && (!key || record.key == *key)) {
            return true;
        }
    }
    return false;
}

void TaskScheduler::LinkToOwner(uint32_t slot) {
    Record& record = records_[slot];
    Component& owner = *record.owner;
    record.newerOfOwner = kNoTask;
    record.olderOfOwner = owner.firstTask_;
    if (owner.firstTask_ != kNoTask) {
        records_[owner.firstTask_].newerOfOwner = slot;
    }
    owner.firstTask_ = slot;
}

void TaskScheduler::UnlinkFromOwner(uint32_t slot) {
    Record& record = records_[slot];
    if (record.newerOfOwner != kNoTask) {
        records_[record.newerOfOwner].olderOfOwner = record.olderOfOwner;
    } else {
        record.owner->firstTask_ = record.olderOfOwner;
    }
    if (record.olderOfOwner != kNoTask) {
        records_[record.olderOfOwner].newerOfOwner = record.newerOfOwner;
    }
    record.newerOfOwner = record.olderOfOwner = kNoTask;
}

void TaskScheduler::Park(uint32_t slot, coro::coroutine_handle<> leaf, WaitKind kind,
                         double seconds) {
    Record& record = records_[slot];
    record.leaf = leaf;
    record.wait = kind;
    record.parkFrame = clock_.FrameCount();
    if (kind == WaitKind::ScaledSeconds) {
        record.wakeAt = clock_.TimeSinceStart() + seconds;
    } else if (kind == WaitKind::RealSeconds) {
        record.wakeAt = clock_.RealTimeSinceStart() + seconds;
    }
    Entry entry{slot, record.version};
    switch (kind) {
        case WaitKind::FixedStep:
            fixedQueue_.push_back(entry);
            break;
        case WaitKind::EndOfFrame:
            endQueue_.push_back(entry);
            break;
        default:
            frameQueue_.push_back(entry);
            break;
    }
}

bool TaskScheduler::IsReady(const Record& record) const {
    if (clock_.FrameCount() <= record.parkFrame) {
        return false;
    }
    switch (record.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::ScaledSeconds:
            return clock_.TimeSinceStart() + kTimeTolerance >= record.wakeAt;
        case WaitKind::RealSeconds:
            return clock_.RealTimeSinceStart() + kTimeTolerance >= record.wakeAt;
        default:
            return false;
    }
}

// Walks the queue as it stood when the phase began: a task that parks again while the phase
// runs lands in the fresh queue and waits for the next phase of its kind.
template <class ShouldResume>
void TaskScheduler::RunQueue(std::vector<Entry>& queue, ShouldResume shouldResume) {
    scratch_.swap(queue);
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
        Entry entry = scratch_[i];
        const Record& record = records_[entry.slot];
        if (!record.inUse || record.version != entry.version || record.wait == WaitKind::None) {
            continue;
        }
        if (shouldResume(record)) {
            Resume(entry.slot);
        } else {
            queue.push_back(entry);
        }
    }
    scratch_.clear();
}

void TaskScheduler::ResumeFrameWaits() {
    RunQueue(frameQueue_, [this](const Record& record) { return IsReady(record); });
}

void TaskScheduler::ResumeFixedStepWaits() {
    RunQueue(fixedQueue_, [](const Record&) { return true; });
}

void TaskScheduler::ResumeEndOfFrameWaits() {
    RunQueue(endQueue_, [](const Record&) { return true; });
}

void TaskScheduler::Resume(uint32_t slot) {
    coro::coroutine_handle<> leaf = records_[slot].leaf;
    records_[slot].wait = WaitKind::None;
    records_[slot].resuming = true;
    leaf.resume();
    // The task may have started others meanwhile; records_ may have moved.
    Record& record = records_[slot];
    record.resuming = false;
    if (record.root.done() || record.stopRequested) {
        Release(slot);
    }
}

void TaskScheduler::Release(uint32_t slot) {
    Record& record = records_[slot];
    if (record.resuming) {
        // A task that stops itself (or whose object it deactivates) ends when it next waits.
        record.stopRequested = true;
        return;
    }
    if (record.owner) {
        UnlinkFromOwner(slot);
    }
    coro::coroutine_handle<> root = record.root;
    uint32_t nextVersion = record.version + 1;
    record = Record{};
    record.version = nextVersion;
    freeSlots_.push_back(slot);
    --running_;
    root.destroy();
}

}  // namespace engine
