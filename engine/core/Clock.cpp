#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

void Clock::BeginFrame(double realDelta) {
    ++frameCount_;
    realDelta_ = std::max(realDelta, 0.0);
    delta_ = std::min(realDelta_, kMaxDeltaTime) * timeScale_;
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
