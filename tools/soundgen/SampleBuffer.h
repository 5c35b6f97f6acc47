#pragma once

#include <cstddef>
#include <vector>

namespace soundgen {

// Mono audio in floats (full scale is -1...1) at a fixed sample rate.
class SampleBuffer {
public:
    SampleBuffer() = default;
    SampleBuffer(int sampleRate, size_t sampleCount);
    static SampleBuffer Silence(int sampleRate, double seconds);

    int SampleRate() const { return sampleRate_; }
    size_t Size() const { return samples_.size(); }
    double Seconds() const;
    float& operator[](size_t index) { return samples_[index]; }
    float operator[](size_t index) const { return samples_[index]; }
    const std::vector<float>& Samples() const { return samples_; }

    // Adds `other` scaled by `gain` from `offset` on, growing this buffer to fit.
    void Mix(const SampleBuffer& other, size_t offset, float gain = 1.0f);
    // Adds `other` from `offset` on, wrapping whatever runs past the end round to the start,
    // so a note that rings over the end of a loop is heard at its beginning.
    void MixWrapped(const SampleBuffer& other, size_t offset, float gain = 1.0f);
    // A feedback echo. A looped echo treats the buffer as endless, so its repeats wrap round
    // to the start like MixWrapped; an open one grows the buffer to hold the last repeats.
    void Echo(double delaySeconds, float feedback, float wet, bool looped);

    float Peak() const;
    // Scales the whole buffer so that its loudest sample is `peak`.
    void Normalize(float peak);
    // Rounds the sound off with tanh (memoryless, so loops stay seamless); `drive` > 0.
    void Saturate(float drive);
    // Brings the last `seconds` down to silence so the clip never ends on a click.
    void FadeOut(double seconds);

private:
    int sampleRate_ = 0;
    std::vector<float> samples_;
};

}  // namespace soundgen
