#pragma once

#include <string>
#include <vector>

#include "tools/soundgen/SampleBuffer.h"

namespace soundgen {

// One sound effect: the file it goes to (named after the game event that plays it), what it
// sounds like, and how to make it.
struct EffectClip {
    std::string fileName;
    std::string description;
    SampleBuffer (*render)(int sampleRate);
};

// Every sound effect of the game.
std::vector<EffectClip> EffectClips();

}  // namespace soundgen
