/*
 * Holds mono samples and the operations that build a clip from them, all working in place on one
 * vector. Mix and the open form of Echo can lengthen it, while MixWrapped and the looped Echo keep
 * its length, as a loop needs. Saturate depends on level, so a Normalize before it changes the
 * tone and one after it only the volume.
 */
#include "tools/soundgen/SampleBuffer.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

SampleBuffer::SampleBuffer(int sampleRate, size_t sampleCount)
    : sampleRate_(sampleRate), samples_(sampleCount, 0.0f) {}

SampleBuffer SampleBuffer::Silence(int sampleRate, double seconds) {
    return SampleBuffer(sampleRate, static_cast<size_t>(std::lround(seconds * sampleRate)));
}

double SampleBuffer::Seconds() const {
    return static_cast<double>(samples_.size()) / sampleRate_;
}

void SampleBuffer::Mix(const SampleBuffer& other, size_t offset, float gain) {
    if (samples_.size() < offset + other.Size()) {
        samples_.resize(offset + other.Size(), 0.0f);
    }
    for (size_t i = 0; i < other.Size(); ++i) {
        samples_[offset + i] += other[i] * gain;
    }
}

// The buffer must already have its loop length, since the modulo needs a size above zero. In 10
// samples, an offset of 8 puts the third sample of `other` at index 0.
void SampleBuffer::MixWrapped(const SampleBuffer& other, size_t offset, float gain) {
    const size_t size = samples_.size();
    for (size_t i = 0; i < other.Size(); ++i) {
        samples_[(offset + i) % size] += other[i] * gain;
    }
}

void SampleBuffer::Echo(double delaySeconds, float feedback, float wet, bool looped) {
    const size_t delay = static_cast<size_t>(std::lround(delaySeconds * sampleRate_));
    // Copied before any resize, because each lap and the final blend start again from the
    // untouched input.
    const std::vector<float> dry = samples_;
    if (!looped) {
        // Room for the repeats until they fall below about -60 dB.
        const double repeats = std::ceil(std::log(0.001) / std::log(feedback));
        samples_.resize(dry.size() + delay * static_cast<size_t>(repeats), 0.0f);
    }
    const size_t size = samples_.size();
    auto dryAt = [&](size_t i) { return i < dry.size() ? dry[i] : 0.0f; };
    std::vector<float> line(size);
    for (size_t i = 0; i < size; ++i) {
        line[i] = dryAt(i);
    }
    // Going round a loop twice lets the repeats of its end arrive at its start; a loop is many
    // times longer than the delay, so what a third lap would add is far below hearing.
    const int laps = looped ? 2 : 1;
    for (int lap = 0; lap < laps; ++lap) {
        for (size_t i = 0; i < size; ++i) {
            const bool hasPast = looped || i >= delay;
            // Adding size first keeps the unsigned index from dropping below zero: size 10, delay
            // 3 and i = 1 read index 8.
            const float past = hasPast ? line[(i + size - delay % size) % size] : 0.0f;
            line[i] = dryAt(i) + past * feedback;
        }
    }
    for (size_t i = 0; i < size; ++i) {
        samples_[i] = dryAt(i) + (line[i] - dryAt(i)) * wet;
    }
}

float SampleBuffer::Peak() const {
    float peak = 0.0f;
    for (float sample : samples_) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

void SampleBuffer::Normalize(float peak) {
    const float current = Peak();
    // Silence has no peak to scale by, so it stays as it is instead of dividing by zero.
    if (current <= 0.0f) {
        return;
    }
    const float scale = peak / current;
    for (float& sample : samples_) {
        sample *= scale;
    }
}

void SampleBuffer::Saturate(float drive) {
    // Dividing by tanh(drive) keeps an input of 1 at 1; with a drive of 1.3, 0.5 comes out near
    // 0.66.
    const float norm = 1.0f / std::tanh(drive);
    for (float& sample : samples_) {
        sample = std::tanh(sample * drive) * norm;
    }
}

void SampleBuffer::FadeOut(double seconds) {
    const size_t length =
        std::min(samples_.size(), static_cast<size_t>(std::lround(seconds * sampleRate_)));
    const size_t start = samples_.size() - length;
    for (size_t i = 0; i < length; ++i) {
        // Counting from i + 1 makes the last gain exactly 0: a length of 4 gives 0.5625, 0.25,
        // 0.0625 and 0.
        const float remaining = 1.0f - static_cast<float>(i + 1) / static_cast<float>(length);
        samples_[start + i] *= remaining * remaining;
    }
}

}  // namespace soundgen
