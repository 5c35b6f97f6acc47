// The benchmarks read the game's files from the source tree, as the program built from it
// does, and keep the app's folders in a scratch folder removed at exit, so that no run writes
// into the player's own folders.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "SourceTree.h"
#include "engine/platform/DesktopAppFolders.h"
#include "engine/platform/DesktopAssetReader.h"

namespace {

std::filesystem::path MakeScratch() {
    std::string pattern = std::filesystem::temp_directory_path() / "tarnwick-bench-XXXXXX";
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

class BenchFiles {
public:
    BenchFiles()
        : reader_(tarnwick_build::kSourceTree),
          scratch_(MakeScratch()),
          folders_(engine::DesktopAppFolders::Under(scratch_)) {
        engine::AssetReader::SetCurrent(&reader_);
        engine::AppFolders::SetCurrent(&folders_);
    }
    ~BenchFiles() {
        engine::AppFolders::SetCurrent(nullptr);
        engine::AssetReader::SetCurrent(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(scratch_, ignored);
    }

private:
    engine::DesktopAssetReader reader_;
    std::filesystem::path scratch_;
    engine::DesktopAppFolders folders_;
};

const BenchFiles files;

}  // namespace
