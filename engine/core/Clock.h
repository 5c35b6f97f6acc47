#pragma once

#include <cstdint>

namespace engine {

// The engine's frame clock. The main loop advances it once a frame; `Time` reads it.
class Clock {
public:
    static constexpr double kMaxDeltaTime = 1.0 / 3.0;
    static constexpr double kFixedDeltaTime = 0.02;

    // Starts a frame that took `realDelta` seconds of wall time.
    void BeginFrame(double realDelta);
    // Marks the fixed-step phase, in which the delta time reads as the fixed step.
    void SetInFixedStep(bool inFixedStep) { inFixedStep_ = inFixedStep; }
    // Takes the fixed steps this frame's scaled time owes: 0 or more.
    int TakeFixedSteps();

    uint64_t FrameCount() const { return frameCount_; }
    float DeltaTime() const;
    float UnscaledDeltaTime() const { return static_cast<float>(realDelta_); }
    double TimeSinceStart() const { return time_; }
    double RealTimeSinceStart() const { return realTime_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    int TargetFrameRate() const { return targetFrameRate_; }
    // -1 runs as fast as the display allows.
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

private:
    uint64_t frameCount_ = 0;
    double delta_ = 0.0;
    double realDelta_ = 0.0;
    double time_ = 0.0;
    double realTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = -1;
    bool inFixedStep_ = false;
};

}  // namespace engine
