/*
 * Works out the data folder afresh on each call, from the override, then the environment, then the
 * home folder; nothing is created on disk.
 */
#include "engine/storage/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

namespace {

std::filesystem::path& Override() {
    static std::filesystem::path directory;
    return directory;
}

std::filesystem::path HomeDirectory() {
    // An empty HOME counts as unset; used as it is, it would give ".local/share/tarnwick",
    // relative to the working directory.
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) {
        return entry->pw_dir;
    }
    return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path DataDirectory() {
    // An empty path doubles as "no override", which is how SetDataDirectory({}) restores the
    // default.
    if (!Override().empty()) {
        return Override();
    }
    // The base directory rules say a relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "tarnwick";
    }
    return HomeDirectory() / ".local" / "share" / "tarnwick";
}

void SetDataDirectory(std::filesystem::path directory) {
    Override() = std::move(directory);
}

}  // namespace engine
