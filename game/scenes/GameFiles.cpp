/*
 * Resolves asset and content paths by asking the file system on each call; nothing is cached, so
 * each lookup reads the executable's link and tests the directory again.
 */
#include "game/scenes/GameFiles.h"

#include <system_error>

namespace Tarnwick {

namespace {

std::filesystem::path ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // An empty path joined with a name leaves just the name, so the test then looks in the working
    // directory.
    return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace

std::filesystem::path GameFiles::Folder(std::string_view name) {
    std::error_code error;
    const std::filesystem::path besideProgram = ProgramFolder() / name;
    if (std::filesystem::is_directory(besideProgram, error)) {
        return besideProgram;
    }
    return std::filesystem::path(TARNWICK_SOURCE_DIR) / name;
}

std::filesystem::path GameFiles::AssetPath(std::string_view relative) {
    return Folder("assets") / relative;
}

std::filesystem::path GameFiles::ContentPath(std::string_view relative) {
    return Folder("content") / relative;
}

}  // namespace Tarnwick
