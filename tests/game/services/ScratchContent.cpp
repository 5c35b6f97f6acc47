/*
 * Swaps the engine's current asset reader for one over a private folder while an object lives, so
 * instances must be nested: the destructor puts back whichever reader was current at construction.
 */
#include "tests/game/services/ScratchContent.h"
#include "SourceTree.h"

namespace Tarnwick {

namespace {

const std::filesystem::path kSourceTree = tarnwick_build::kSourceTree;

}  // namespace

ScratchContent::ScratchContent()
    : reader_(folder_.Path()), previous_(&engine::AssetReader::Current()) {
    std::filesystem::copy(kSourceTree / "content", folder_.Path() / "content",
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_directory_symlink(kSourceTree / "assets", folder_.Path() / "assets");
    // Comes last, so a copy or link that throws leaves the earlier reader current.
    engine::AssetReader::SetCurrent(&reader_);
}

ScratchContent::~ScratchContent() {
    engine::AssetReader::SetCurrent(previous_);
}

std::filesystem::path ScratchContent::File(const std::string& name) const {
    return folder_.Path() / "content" / name;
}

std::filesystem::path ScratchContent::Original(const std::string& name) {
    return kSourceTree / "content" / name;
}

}  // namespace Tarnwick
