/*
 * Each EndFrame first retries a store that waits for its file, then flushes writes that have
 * waited kAutoFlushSeconds, or at once when the app becomes paused.
 */
#include "engine/storage/StoreSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {

void StoreSystem::EndFrame() {
    KeyValueStore& store = KeyValueStore::Current();
    bool paused = Engine::Get().ApplicationPaused();
    // True only in the frame where the pause begins, so a long pause does not flush every frame.
    bool wentToBackground = paused && !wasPaused_;
    wasPaused_ = paused;
    if (store.WaitingForFile()) {
        const double now = Time::RealTimeSinceStart();
        if (lastRetry_ < 0.0 || now - lastRetry_ >= kRetrySeconds) {
            lastRetry_ = now;
            store.RetryFile();
        }
    }
    if (!store.HasUnflushedWrites()) {
        pendingSince_ = -1.0;
        return;
    }
    double now = Time::RealTimeSinceStart();
    // The wait runs from the first frame that saw unflushed writes, so steady writing cannot keep
    // postponing the flush.
    if (pendingSince_ < 0.0) {
        pendingSince_ = now;
    }
    if (wentToBackground || now - pendingSince_ >= kAutoFlushSeconds) {
        // A failed flush keeps its writes; try again after another wait, not every frame.
        pendingSince_ = store.Flush() ? -1.0 : now;
    }
}

}  // namespace engine
