/*
 * Steps a phase, counted in cycles and kept in [0, 1), through one waveform and returns one float
 * per call. Each call shapes its value from the current phase and only then advances it by
 * frequency over sample rate, so the pitch can change between samples without a break in the wave.
 */
#include "tools/soundgen/Oscillator.h"

#include <cmath>
#include <numbers>

#include "engine/core/Random.h"

namespace soundgen {

namespace {

// The polynomial correction that rounds a jump of the naive wave off over one sample.
double PolyBlep(double phase, double step) {
    // Just after a jump the correction climbs from -1 to 0; just before one, the branch below
    // climbs from 0 to 1.
    if (phase < step) {
        const double x = phase / step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - step) {
        const double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double Wrap(double phase) {
    return phase - std::floor(phase);
}

}  // namespace

Oscillator::Oscillator(Waveform waveform, float duty, double startPhase)
    : waveform_(waveform), duty_(duty), phase_(Wrap(startPhase)) {}

float Oscillator::Next(double frequency, int sampleRate, double phaseOffset) {
    const double step = frequency / sampleRate;
    const double phase = phase_;
    const double bent = Wrap(phase + phaseOffset);
    double value = 0.0;
    switch (waveform_) {
        case Waveform::Sine:
            value = std::sin(2.0 * std::numbers::pi * bent);
            break;
        case Waveform::Triangle:
            value = 4.0 * std::fabs(bent - 0.5) - 1.0;
            break;
        case Waveform::Square:
            // The first correction rounds the rise at phase 0, the second the fall at the duty
            // point, which adding 1 - duty shifts to phase 0.
            value = (phase < duty_ ? 1.0 : -1.0) + PolyBlep(phase, step) -
                    PolyBlep(Wrap(phase + 1.0 - duty_), step);
            break;
        case Waveform::Saw:
            value = 2.0 * phase - 1.0 - PolyBlep(phase, step);
            break;
        case Waveform::Noise:
            value = engine::Random::RandomRange(-1.0f, 1.0f);
            break;
    }
    phase_ = Wrap(phase + step);
    return static_cast<float>(value);
}

}  // namespace soundgen
