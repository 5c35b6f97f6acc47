#pragma once

#include <filesystem>

#include "engine/platform/ShareSheet.h"

namespace engine {

// The share sheet on the desktop: it lays the shared content out in a folder and opens that
// folder with the system's file handler (Platform::OpenURL, so headless runs can catch it),
// where the player takes it on to any program. The folder then holds the picture under its own
// file name and kTextFileName with the subject line, a blank line and the text; each share
// replaces the one before (the folder belongs to the sheet: its files are removed first). It
// prints where the content went.
class DesktopShareSheet : public ShareSheet {
public:
    static constexpr const char* kTextFileName = "share.txt";

    explicit DesktopShareSheet(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The sheet that shares into the "share" folder of the player's data folder.
    static DesktopShareSheet& ForDataDirectory();

    void Share(const ShareContent& content) override;

    const std::filesystem::path& Folder() const { return folder_; }

private:
    bool Lay(const ShareContent& content);

    std::filesystem::path folder_;
};

}  // namespace engine
