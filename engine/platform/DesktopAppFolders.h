#pragma once

#include <filesystem>

#include "engine/core/AppFolders.h"

namespace engine {

// The app's folders on the desktop, after the XDG base directory rules:
// - data:  $XDG_DATA_HOME/tarnwick, else ~/.local/share/tarnwick;
// - cache: $XDG_CACHE_HOME/tarnwick, else ~/.cache/tarnwick
// (a relative XDG variable is ignored, as the rules say; ~ is $HOME, else the account's home).
// With the program's --data-dir DIR both live in DIR instead (Under), so a run with a fresh
// folder never sees another run's files.
class DesktopAppFolders : public AppFolders {
public:
    DesktopAppFolders(std::filesystem::path data, std::filesystem::path cache)
        : data_(std::move(data)), cache_(std::move(cache)) {}

    static DesktopAppFolders FromEnvironment();
    // The data in `folder`, the cache in `folder`/kCacheFolder.
    static DesktopAppFolders Under(const std::filesystem::path& folder);
    static constexpr const char* kCacheFolder = "cache";

    std::filesystem::path Data() const override { return data_; }
    std::filesystem::path Cache() const override;

private:
    std::filesystem::path data_;
    std::filesystem::path cache_;
};

}  // namespace engine
