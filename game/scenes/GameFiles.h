#pragma once

#include <filesystem>
#include <string_view>

namespace Tarnwick {

// Where the game's read-only files are: assets/ (sounds, textures, fonts) and content/ (the
// data a designer edits). Each folder is taken from beside the program when the program has
// one there (an installed game), else from the source tree the game was built from
// (TARNWICK_SOURCE_DIR), so a build runs straight from its build folder.
//
//     AudioClip::FromFile(GameFiles::AssetPath("sounds/button.wav"));
class GameFiles {
public:
    static std::filesystem::path AssetPath(std::string_view relative);
    static std::filesystem::path ContentPath(std::string_view relative);

    // The folder itself: "assets" or "content" beside the program, else in the source tree.
    static std::filesystem::path Folder(std::string_view name);
};

}  // namespace Tarnwick
