#pragma once

#include "tools/soundgen/SampleBuffer.h"

namespace soundgen {

// Synthesised drum hits, small and round to suit a toy world. Noise comes from
// engine::Random: seed it first for repeatable hits.
class DrumKit {
public:
    // A sine that drops from a knock to a low thump.
    static SampleBuffer Kick(int sampleRate);
    // A short tone under a burst of band-passed noise.
    static SampleBuffer Snare(int sampleRate);
    // A tick of high-passed noise; `open` lets it ring longer.
    static SampleBuffer HiHat(int sampleRate, bool open);
    // Three quick noise bursts and a tail, like hands clapping.
    static SampleBuffer Clap(int sampleRate);
    // A hollow, pitched knock, like a toy wood block.
    static SampleBuffer WoodBlock(int sampleRate);
    // A soft swish of bright noise that swells in and fades, like a shaken egg.
    static SampleBuffer Shaker(int sampleRate);
};

}  // namespace soundgen
