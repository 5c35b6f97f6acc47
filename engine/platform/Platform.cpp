#include "engine/platform/Platform.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

Platform::UrlHandler& Handler() {
    static Platform::UrlHandler handler;
    return handler;
}

std::filesystem::path CacheRoot() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache) {
        return std::filesystem::path(cache) / "tarnwick";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".cache" / "tarnwick";
    }
    std::error_code error;
    return std::filesystem::temp_directory_path(error) / "tarnwick-cache";
}

}  // namespace

bool Platform::OpenURL(const std::string& address) {
    if (address.empty()) {
        return false;
    }
    if (Handler()) {
        return Handler()(address);
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        LogError("cannot open the address " + address + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void Platform::SetUrlHandler(UrlHandler handler) {
    Handler() = std::move(handler);
}

std::string Platform::TemporaryCachePath() {
    std::filesystem::path path = CacheRoot();
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error || !std::filesystem::is_directory(path)) {
        LogError("cannot create the cache folder " + path.string() + ": " + error.message());
        return {};
    }
    return path.string();
}

}  // namespace engine
