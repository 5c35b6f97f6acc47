/*
 * Turns a voice description into samples. Play and Slide differ only in the pitch function they
 * pass to Render, which computes pitch, oscillators, filter, envelope and tremolo for each sample
 * in that order. Oscillators and filter are created afresh per note, so no phase or filter state
 * carries over between notes.
 */
#include "tools/soundgen/Instrument.h"

#include <cmath>
#include <numbers>

#include "tools/soundgen/Filter.h"

namespace soundgen {

namespace {

double CentsToRatio(double cents) {
    return std::exp2(cents / 1200.0);
}

}  // namespace

float NoteHz(float note) {
    // Twelve notes double the frequency: 81 gives 880 Hz.
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

template <typename PitchAt>
SampleBuffer Instrument::Render(PitchAt pitchAt, float gate, int sampleRate) const {
    SampleBuffer out = SampleBuffer::Silence(sampleRate, envelope.Length(gate));
    Oscillator main(waveform, duty);
    Oscillator layer(waveform, duty, 0.25);
    Oscillator modulator(Waveform::Sine);
    Oscillator noise(Waveform::Noise);
    Filter lowPass(Filter::Mode::LowPass, resonance);
    const double layerRatio = CentsToRatio(layerCents);
    for (size_t i = 0; i < out.Size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        const float level = envelope.Level(t, gate);
        double hz = pitchAt(t);
        // A drop of 12 starts at twice the pitch; a negative one starts below it. pitchTime must
        // not be zero here.
        if (pitchDropSemitones != 0.0f) {
            hz *= std::exp2(pitchDropSemitones * std::exp(-t / pitchTime) / 12.0);
        }
        if (vibratoCents > 0.0f) {
            // Vibrato eases in so short notes stay steady.
            const double depth = vibratoCents * std::min(1.0f, t / 0.15f);
            hz *= CentsToRatio(depth * std::sin(2.0 * std::numbers::pi * vibratoHz * t));
        }
        // Scaled by the envelope level, so overtones fade along with loudness.
        const double bend =
            fmIndex > 0.0f ? fmIndex * level * modulator.Next(hz * fmRatio, sampleRate) : 0.0;
        float tone = main.Next(hz, sampleRate, bend);
        if (layerGain > 0.0f) {
            tone += layerGain * layer.Next(hz * layerRatio, sampleRate, bend);
        }
        if (noiseGain > 0.0f) {
            tone += noiseGain * noise.Next(0.0, sampleRate);
        }
        // cutoffDecay must be above zero even without a boost, since the first sample would divide
        // zero by zero.
        const float cutoff = cutoffHz + cutoffBoostHz * std::exp(-t / cutoffDecay);
        float value = lowPass.Process(tone, cutoff, sampleRate) * level * gain;
        // A depth of 0.6 moves the level between 1 and 0.4.
        if (tremoloDepth > 0.0f) {
            value *= 1.0f - tremoloDepth * 0.5f *
                                (1.0f - std::cos(2.0f * std::numbers::pi_v<float> * tremoloHz * t));
        }
        out[i] = value;
    }
    return out;
}

SampleBuffer Instrument::Play(float hz, float gate, int sampleRate) const {
    return Render([hz](float) { return static_cast<double>(hz); }, gate, sampleRate);
}

SampleBuffer Instrument::Slide(float fromHz, float toHz, float gate, int sampleRate) const {
    // Interpolating in octaves keeps the glide even to the ear; the pitch then stays at `toHz`
    // through the release.
    const double octaves = std::log2(static_cast<double>(toHz) / fromHz);
    return Render([=](float t) { return fromHz * std::exp2(octaves * std::min(1.0f, t / gate)); },
                  gate, sampleRate);
}

}  // namespace soundgen
