#pragma once

#include <filesystem>

namespace engine {

// The folder that holds the player's data (the settings store): the one set with
// SetDataDirectory, else $XDG_DATA_HOME/tarnwick, else ~/.local/share/tarnwick.
std::filesystem::path DataDirectory();

// Overrides the data folder (the program's --data-dir option); an empty path restores the
// default. Takes effect for stores opened afterwards.
void SetDataDirectory(std::filesystem::path directory);

}  // namespace engine
