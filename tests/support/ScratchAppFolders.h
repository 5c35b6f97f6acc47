#pragma once

#include <filesystem>

#include "engine/platform/DesktopAppFolders.h"

namespace testing_support {

// Makes the app's folders those inside `folder` (the data in it, the cache in its "cache"
// folder) for its lifetime, then puts the folders before back.
class ScratchAppFolders {
public:
    explicit ScratchAppFolders(const std::filesystem::path& folder);
    ~ScratchAppFolders();
    ScratchAppFolders(const ScratchAppFolders&) = delete;
    ScratchAppFolders& operator=(const ScratchAppFolders&) = delete;

private:
    engine::DesktopAppFolders folders_;
    const engine::AppFolders* previous_;
};

}  // namespace testing_support
