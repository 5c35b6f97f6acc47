#pragma once

#include <cstdint>

namespace engine {

// The engine's frame clock. The main loop advances it once a frame, and once more for each
// update step of the frame; `Time` reads it.
//
// A frame normally runs its update once. With a longest update step set (SetMaxUpdateStep), a
// frame whose scaled delta is longer is run in the fewest equal update steps that are no longer
// than it: a game whose touches are tested once per update then plays the same at 15 frames per
// second as at 60, and a frame no longer than the step runs exactly as without it.
class Clock {
public:
    static constexpr double kMaxDeltaTime = 1.0 / 3.0;
    static constexpr double kFixedDeltaTime = 0.02;

    // Starts a frame that took `realDelta` seconds of wall time; returns the number of update
    // steps it is run in (1, or more with a longest update step set).
    int BeginFrame(double realDelta);
    // Starts the next update step of the frame: its equal share of the frame's time passes.
    void BeginUpdateStep();
    // The longest update step in scaled seconds; 0 (the default) runs every frame in one.
    void SetMaxUpdateStep(double seconds) { maxUpdateStep_ = seconds > 0.0 ? seconds : 0.0; }
    double MaxUpdateStep() const { return maxUpdateStep_; }
    // False in the later update steps of a split frame, which read no new input.
    bool IsFirstUpdateStep() const { return stepOfFrame_ <= 1; }
    bool IsLastUpdateStep() const { return stepOfFrame_ >= stepsInFrame_; }
    // The whole frame's scaled delta, all its update steps together.
    float FrameDeltaTime() const { return static_cast<float>(frameClampedDelta_ * timeScale_); }
    // Marks the fixed-step phase, in which the delta time reads as the fixed step.
    void SetInFixedStep(bool inFixedStep) { inFixedStep_ = inFixedStep; }
    // Takes the fixed steps this frame's scaled time owes: 0 or more.
    int TakeFixedSteps();

    // Counts update steps: a frame run in three steps counts three.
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
    double frameRealDelta_ = 0.0;
    double frameClampedDelta_ = 0.0;
    double maxUpdateStep_ = 0.0;
    int stepsInFrame_ = 1;
    int stepOfFrame_ = 0;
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
