/*
 * Filters a signal one sample at a time, carrying two state values between calls, so separate
 * signals need separate Filter objects.
 */
#include "tools/soundgen/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

// Resonance must not be zero; 2.0 gives a damping of 0.5.
Filter::Filter(Mode mode, float resonance) : mode_(mode), damping_(1.0f / resonance) {}

float Filter::Process(float input, float cutoffHz, int sampleRate) {
    const double nyquistSafe = 0.45 * sampleRate;
    // Keeps tan away from its pole at half the sample rate; at 44100 Hz the ceiling is 19845 Hz.
    const double cutoff = std::clamp(static_cast<double>(cutoffHz), 10.0, nyquistSafe);
    const float g = static_cast<float>(std::tan(std::numbers::pi * cutoff / sampleRate));
    const float a1 = 1.0f / (1.0f + g * (g + damping_));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = input - state2_;
    const float band = a1 * state1_ + a2 * v3;
    const float low = state2_ + a2 * state1_ + a3 * v3;
    state1_ = 2.0f * band - state1_;
    state2_ = 2.0f * low - state2_;
    switch (mode_) {
        case Mode::LowPass:
            return low;
        case Mode::BandPass:
            return band;
        case Mode::HighPass:
            return input - damping_ * band - low;
    }
    return low;
}

}  // namespace soundgen
