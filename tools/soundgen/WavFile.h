#pragma once

#include <string>

#include "tools/soundgen/SampleBuffer.h"

namespace soundgen {

// Writes `buffer` as a mono 16-bit PCM WAV file. Samples are rounded to the nearest step and
// held at full scale, with no dither, so the same buffer always gives the same bytes.
// Returns false when the file cannot be written.
bool WriteWavFile(const std::string& path, const SampleBuffer& buffer);

}  // namespace soundgen
