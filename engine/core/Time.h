#pragma once

#include <cstdint>

namespace engine {

// The running engine's clock, read from anywhere on the main thread.
class Time {
public:
    // This frame's scaled delta in seconds (the real delta clamped to 1/3 s, times the time
    // scale; in a frame split into update steps, this step's share); inside the fixed-step
    // phase, the fixed step.
    static float DeltaTime();
    // This frame's real delta in seconds, unclamped and unscaled (this step's share).
    static float UnscaledDeltaTime();
    // Scaled and real seconds since the engine started.
    static float TimeSinceStart();
    static float RealTimeSinceStart();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    // The number of the update step being run; the first is 1 (one per frame unless frames
    // are split, see SetMaxUpdateStep).
    static uint64_t FrameCount();
    // The longest update step in scaled seconds, 0 for none (the default). A longer frame runs
    // its update (Start, fixed steps, Update, frame tasks, LateUpdate) in equal steps no longer
    // than this, and draws once: what is tested once per update, such as an overlap query,
    // then sees the same motion at any frame rate.
    static void SetMaxUpdateStep(float seconds);
    static float MaxUpdateStep();
    // False in the later update steps of a split frame: they read no new input, so a reader
    // of per-frame input (a drag since the last frame) keeps what the first step read.
    static bool IsFirstUpdateStep();
    // True in the last update step of a frame (the only one of an unsplit frame): what acts
    // once a frame on where the frame leaves things, as a bot's finger does, acts then.
    static bool IsLastUpdateStep();
    // The frame's scaled delta, all its update steps together (DeltaTime in an unsplit frame).
    static float FrameDeltaTime();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
