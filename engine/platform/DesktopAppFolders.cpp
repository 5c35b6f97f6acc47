/*
 * Works out where the program's data and cache go, from the environment or from one given folder;
 * nothing is created on disk until Cache() is called.
 */
#include "engine/platform/DesktopAppFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) {
        return entry->pw_dir;
    }
    // With neither HOME nor an account entry to go by, the working directory stands in; the
    // error_code form returns an empty path where the other would throw.
    std::error_code error;
    return std::filesystem::current_path(error);
}

// $`variable`/tarnwick when the variable holds an absolute path, else ~/`fallback`/tarnwick.
std::filesystem::path XdgFolder(const char* variable, const char* fallback) {
    if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "tarnwick";
    }
    return HomeFolder() / fallback / "tarnwick";
}

}  // namespace

DesktopAppFolders DesktopAppFolders::FromEnvironment() {
    return {XdgFolder("XDG_DATA_HOME", ".local/share"), XdgFolder("XDG_CACHE_HOME", ".cache")};
}

DesktopAppFolders DesktopAppFolders::Under(const std::filesystem::path& folder) {
    return {folder, folder / kCacheFolder};
}

std::filesystem::path DesktopAppFolders::Cache() const {
    std::error_code error;
    std::filesystem::create_directories(cache_, error);
    // A folder that already exists is no error, so this can run on every call; an empty path tells
    // the caller there is no cache.
    if (error || !std::filesystem::is_directory(cache_, error)) {
        LogError("cannot create the cache folder " + cache_.string() + ": " + error.message());
        return {};
    }
    return cache_;
}

}  // namespace engine
