#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

// Keeps the store in force (KeyValueStore::Current()) saved while the game runs: at the end of
// a frame it flushes when the app has gone to the background, and when writes have waited
// kAutoFlushSeconds of real time, so a crash loses little even between explicit flushes.
// The store itself flushes when it is closed at exit. A backend that stops running frames as
// soon as the app is sent to the background flushes KeyValueStore::Current() itself. A store
// whose file was busy when it opened is asked to try again every kRetrySeconds of real time.
class StoreSystem : public EngineSystem {
public:
    static constexpr double kAutoFlushSeconds = 2.0;
    static constexpr double kRetrySeconds = 1.0;

    void EndFrame() override;

private:
    bool wasPaused_ = false;
    double pendingSince_ = -1.0;  // real time at which unflushed writes were first seen
    double lastRetry_ = -1.0;     // real time of the last attempt to get a busy file
};

}  // namespace engine
