#pragma once

#include <filesystem>

#include "engine/core/AssetReader.h"

namespace engine {

// The game's read-only files on the desktop: files under one root folder, read with SDL's file
// streams (the same calls read from the app package on a phone).
//
// The program picks the root with FindRoot: an installed game keeps its files in
// PREFIX/share/tarnwick beside PREFIX/bin/tarnwick, and a build run from its build folder reads
// the source tree it was built from.
class DesktopAssetReader : public AssetReader {
public:
    explicit DesktopAssetReader(std::filesystem::path root) : root_(std::move(root)) {}

    // The folder kShareFolder relative to the running program's folder when it holds a
    // "content" folder (an installed game: it never looks further), else `developerTree`.
    static std::filesystem::path FindRoot(const std::filesystem::path& developerTree);
    static constexpr const char* kShareFolder = "../share/tarnwick";

    AssetBytes Read(std::string_view name) const override;

    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace engine
