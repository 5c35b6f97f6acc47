#pragma once

#include <string>

#include "tools/soundgen/SampleBuffer.h"
#include "tools/soundgen/Song.h"

namespace soundgen {

// Plays a Song's patterns through its voices and drums into one seamless loop: notes that
// ring past the end wrap round to the start, so the last sample leads straight into the
// first. The result peaks at `peak`.
class Sequencer {
public:
    static SampleBuffer Render(const Song& song, float peak);
    // What is wrong with the song's patterns (a melody that does not fill its bars, a pattern
    // that is not one bar long), or an empty text when it can be rendered.
    static std::string FindError(const Song& song);
};

}  // namespace soundgen
