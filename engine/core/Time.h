#pragma once

#include <cstdint>

namespace engine {

// The running engine's clock, read from anywhere on the main thread.
class Time {
public:
    // This frame's scaled delta in seconds (the real delta clamped to 1/3 s, times the time
    // scale); inside the fixed-step phase, the fixed step.
    static float DeltaTime();
    // This frame's real delta in seconds, unclamped and unscaled.
    static float UnscaledDeltaTime();
    // Scaled and real seconds since the engine started.
    static float TimeSinceStart();
    static float RealTimeSinceStart();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    // The number of the frame being run; the first frame is 1.
    static uint64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
