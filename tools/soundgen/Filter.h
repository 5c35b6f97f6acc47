#pragma once

namespace soundgen {

// A resonant state-variable filter (the trapezoidal form, stable at any cutoff), used to
// soften bright waves and to shape noise.
class Filter {
public:
    enum class Mode { LowPass, BandPass, HighPass };

    // `resonance` is the quality factor: 0.707 is flat, higher rings at the cutoff.
    explicit Filter(Mode mode, float resonance = 0.707f);

    float Process(float input, float cutoffHz, int sampleRate);

private:
    Mode mode_;
    float damping_;
    float state1_ = 0.0f;
    float state2_ = 0.0f;
};

}  // namespace soundgen
