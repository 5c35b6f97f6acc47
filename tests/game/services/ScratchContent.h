#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/DesktopAssetReader.h"
#include "tests/game/services/ServicesFixture.h"

namespace Tarnwick {

// A copy of the game's files to break: the tree's content/ copied into a scratch folder beside
// a link to the tree's assets/, and read (through the desktop reader, as the program reads its
// own) instead of the tree's for as long as the copy lives.
class ScratchContent {
public:
    ScratchContent();
    ~ScratchContent();
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;

    // The copy of content/`name`.
    std::filesystem::path File(const std::string& name) const;
    // The tree's own content/`name`.
    static std::filesystem::path Original(const std::string& name);

private:
    ScratchFolder folder_;
    engine::DesktopAssetReader reader_;
    const engine::AssetReader* previous_;
};

}  // namespace Tarnwick
