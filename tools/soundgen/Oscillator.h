#pragma once

namespace soundgen {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

// One band-limited oscillator (PolyBLEP edges on square and saw, so high notes stay clean at
// low sample rates). Noise draws from engine::Random: seed it for repeatable output.
class Oscillator {
public:
    explicit Oscillator(Waveform waveform, float duty = 0.5f, double startPhase = 0.0);

    // The next sample at `frequency` Hz. `phaseOffset` (in cycles) bends the phase of the sine
    // and triangle, which is how frequency modulation reaches them.
    float Next(double frequency, int sampleRate, double phaseOffset = 0.0);

private:
    Waveform waveform_;
    float duty_;
    double phase_;
};

}  // namespace soundgen
