#include "engine/core/Clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Clock::BeginFrame(double realDelta) {
    frameRealDelta_ = std::max(realDelta, 0.0);
    frameClampedDelta_ = std::min(frameRealDelta_, kMaxDeltaTime);
    const double scaled = frameClampedDelta_ * timeScale_;
    // A hair of tolerance, so that a frame of exactly the longest step is not split in two.
    constexpr double kTolerance = 1e-9;
    stepsInFrame_ = 1;
    if (maxUpdateStep_ > 0.0 && scaled > maxUpdateStep_ + kTolerance) {
        stepsInFrame_ = static_cast<int>(std::ceil(scaled / maxUpdateStep_ - kTolerance));
    }
    stepOfFrame_ = 0;
    return stepsInFrame_;
}

void Clock::BeginUpdateStep() {
    ++frameCount_;
    ++stepOfFrame_;
    // The scale is read at every step, so a pause in one step stops the steps after it.
    realDelta_ = frameRealDelta_ / stepsInFrame_;
    delta_ = frameClampedDelta_ / stepsInFrame_ * timeScale_;
    time_ += delta_;
    realTime_ += realDelta_;
    fixedAccumulator_ += delta_;
}

int Clock::TakeFixedSteps() {
    // A hair of tolerance so that, say, five frames of 0.02 s give five steps, not four.
    constexpr double kTolerance = 1e-9;
    int steps = 0;
    while (fixedAccumulator_ + kTolerance >= kFixedDeltaTime) {
        fixedAccumulator_ -= kFixedDeltaTime;
        ++steps;
    }
    return steps;
}

float Clock::DeltaTime() const {
    return static_cast<float>(inFixedStep_ ? kFixedDeltaTime * timeScale_ : delta_);
}

}  // namespace engine
