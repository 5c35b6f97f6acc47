#pragma once

#include <vector>

#include "tools/soundgen/Song.h"

namespace soundgen {

// The game's music loops, one per range of levels, all bright and major.
std::vector<Song> MusicTracks();

}  // namespace soundgen
