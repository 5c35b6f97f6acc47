/*
 * Synthesises short drum sounds into sample buffers. Each method takes a silent buffer of fixed
 * length, fills it from oscillators or filtered noise shaped by exponential decays, and ends with
 * a fade-out. In exp(-t / c), c is the time in seconds in which a level drops to about 37 percent,
 * so the constants compare directly. Oscillators and filters are local to each call, so hits share
 * none of them.
 */
#include "tools/soundgen/DrumKit.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/Filter.h"
#include "tools/soundgen/Oscillator.h"

namespace soundgen {

namespace {

float Seconds(size_t index, int sampleRate) {
    return static_cast<float>(index) / static_cast<float>(sampleRate);
}

// A fast fade-in over the first milliseconds, so no hit starts with a jump.
float Onset(float t) {
    // Reaches 1 after 1.5 ms, about 66 samples at 44100 Hz.
    return std::min(1.0f, t / 0.0015f);
}

}  // namespace

SampleBuffer DrumKit::Kick(int sampleRate) {
    SampleBuffer out = SampleBuffer::Silence(sampleRate, 0.32);
    Oscillator body(Waveform::Sine);
    for (size_t i = 0; i < out.Size(); ++i) {
        const float t = Seconds(i, sampleRate);
        // The pitch drops from 158 Hz to about 88 Hz in 35 ms and heads for 48 Hz, faster than the
        // level dies away, so the hit ends on a low note.
        const double hz = 48.0 + 110.0 * std::exp(-t / 0.035f);
        const float level = std::exp(-t / 0.09f) * Onset(t);
        out[i] = body.Next(hz, sampleRate) * level;
    }
    out.FadeOut(0.02);
    return out;
}

SampleBuffer DrumKit::Snare(int sampleRate) {
    SampleBuffer out = SampleBuffer::Silence(sampleRate, 0.22);
    Oscillator tone(Waveform::Triangle);
    Oscillator noise(Waveform::Noise);
    Filter band(Filter::Mode::BandPass, 0.9f);
    for (size_t i = 0; i < out.Size(); ++i) {
        const float t = Seconds(i, sampleRate);
        const float body =
            tone.Next(185.0 + 60.0 * std::exp(-t / 0.02f), sampleRate) * std::exp(-t / 0.04f);
        // The noise outlasts the tone: at 0.1 s it is scaled by about 0.30 and the tone by 0.05.
        const float rattle = band.Process(noise.Next(0.0, sampleRate), 3200.0f, sampleRate) *
                             std::exp(-t / 0.06f) * 1.6f;
        out[i] = (0.6f * body + rattle) * Onset(t);
    }
    out.FadeOut(0.02);
    return out;
}

SampleBuffer DrumKit::HiHat(int sampleRate, bool open) {
    // Decay and length change together: either way the hiss is down to 3 or 4 percent when the
    // buffer ends.
    const float decay = open ? 0.09f : 0.022f;
    SampleBuffer out = SampleBuffer::Silence(sampleRate, open ? 0.3 : 0.08);
    Oscillator noise(Waveform::Noise);
    Filter high(Filter::Mode::HighPass, 0.8f);
    for (size_t i = 0; i < out.Size(); ++i) {
        const float t = Seconds(i, sampleRate);
        const float hiss = high.Process(noise.Next(0.0, sampleRate), 7000.0f, sampleRate);
        out[i] = hiss * std::exp(-t / decay) * Onset(t);
    }
    out.FadeOut(0.01);
    return out;
}

SampleBuffer DrumKit::Clap(int sampleRate) {
    SampleBuffer out = SampleBuffer::Silence(sampleRate, 0.25);
    Oscillator noise(Waveform::Noise);
    Filter band(Filter::Mode::BandPass, 1.2f);
    for (size_t i = 0; i < out.Size(); ++i) {
        const float t = Seconds(i, sampleRate);
        // Bursts at 0, 10 and 20 ms, then the room.
        const float burst = std::exp(-std::fmod(t, 0.01f) / 0.003f) * (t < 0.03f ? 1.0f : 0.0f);
        const float tail = t >= 0.02f ? 0.7f * std::exp(-(t - 0.02f) / 0.06f) : 0.0f;
        const float hiss = band.Process(noise.Next(0.0, sampleRate), 1400.0f, sampleRate);
        // Taking the larger keeps burst and tail from piling up: at 20 ms the burst wins with 1
        // against 0.7, at 25 ms the tail with 0.64 against 0.19.
        out[i] = hiss * std::max(burst, tail) * 2.0f * Onset(t);
    }
    out.FadeOut(0.02);
    return out;
}

SampleBuffer DrumKit::WoodBlock(int sampleRate) {
    SampleBuffer out = SampleBuffer::Silence(sampleRate, 0.1);
    Oscillator body(Waveform::Sine);
    Oscillator overtone(Waveform::Sine);
    for (size_t i = 0; i < out.Size(); ++i) {
        const float t = Seconds(i, sampleRate);
        // The knock starts a little sharp and settles, with an inharmonic overtone on top.
        const double hz = 1250.0 * (1.0 + 0.08 * std::exp(-t / 0.004f));
        // The overtone follows the same pitch bend but dies in a third of the time, so it only
        // brightens the attack.
        const float tone = body.Next(hz, sampleRate) * std::exp(-t / 0.028f) +
                           0.3f * overtone.Next(hz * 2.76, sampleRate) * std::exp(-t / 0.009f);
        out[i] = tone * Onset(t);
    }
    out.FadeOut(0.01);
    return out;
}

SampleBuffer DrumKit::Shaker(int sampleRate) {
    SampleBuffer out = SampleBuffer::Silence(sampleRate, 0.12);
    Oscillator noise(Waveform::Noise);
    Filter band(Filter::Mode::BandPass, 0.7f);
    for (size_t i = 0; i < out.Size(); ++i) {
        const float t = Seconds(i, sampleRate);
        // Used squared, the swell is 0.25 at 9 ms and 1 from 18 ms on; it starts from zero, so
        // Onset is not needed here.
        const float swell = std::min(1.0f, t / 0.018f);
        const float hiss = band.Process(noise.Next(0.0, sampleRate), 6500.0f, sampleRate);
        out[i] = hiss * swell * swell * std::exp(-t / 0.035f) * 1.5f;
    }
    out.FadeOut(0.02);
    return out;
}

}  // namespace soundgen
