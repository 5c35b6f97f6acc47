/*
 * Share turns one piece of content into files on disk and hands their folder to the system. Lay
 * does the file work first, and its result decides whether the path is printed and the folder
 * opened. Both steps use folder_, which is fixed when the sheet is made.
 */
#include "engine/platform/DesktopShareSheet.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/core/AppFolders.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace engine {

DesktopShareSheet& DesktopShareSheet::ForDataDirectory() {
    static DesktopShareSheet sheet(AppFolders::Current().Data() / "share");
    return sheet;
}

void DesktopShareSheet::Share(const ShareContent& content) {
    if (!Lay(content)) {
        return;
    }
    std::printf("tarnwick: shared to %s\n", folder_.string().c_str());
    std::fflush(stdout);
    Platform::OpenURL(folder_.string());
}

// Returns false when the folder cannot be made or the text file cannot be written. A picture that
// fails to copy is only logged, so the text is still shared without it.
bool DesktopShareSheet::Lay(const ShareContent& content) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        LogError("share: cannot make the folder " + folder_.string() + ": " + error.message());
        return false;
    }
    // The last share's files go, so the folder holds what is shared now and nothing else.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (entry.is_regular_file()) {
            std::filesystem::remove(entry.path(), error);
        }
    }
    if (!content.filePath.empty()) {
        const std::filesystem::path file(content.filePath);
        std::filesystem::copy_file(file, folder_ / file.filename(),
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            LogError("share: cannot copy " + file.string() + ": " + error.message());
        }
    }
    std::ofstream text(folder_ / kTextFileName, std::ios::trunc);
    text << content.subject << "\n\n" << content.text << "\n";
    // The stream buffers its output, so a failed write may not show until the flush.
    if (!text.flush()) {
        LogError("share: cannot write " + (folder_ / kTextFileName).string());
        return false;
    }
    return true;
}

}  // namespace engine
