#include "engine/platform/DesktopAssetReader.h"

#include <SDL.h>

#include <string>
#include <system_error>

namespace engine {

namespace {

// The running program's folder, empty when SDL cannot tell.
std::filesystem::path ProgramFolder() {
    char* base = SDL_GetBasePath();
    if (!base) {
        return {};
    }
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

AssetBytes Failure(std::string_view name, const std::string& cause) {
    return {{}, std::string(name) + ": cannot be read (" + cause + ")"};
}

}  // namespace

std::filesystem::path DesktopAssetReader::FindRoot(const std::filesystem::path& developerTree) {
    const std::filesystem::path program = ProgramFolder();
    if (!program.empty()) {
        std::error_code error;
        const std::filesystem::path installed = (program / kShareFolder).lexically_normal();
        if (std::filesystem::is_directory(installed / "content", error)) {
            return installed;
        }
    }
    return developerTree;
}

AssetBytes DesktopAssetReader::Read(std::string_view name) const {
    if (!IsPlainName(name)) {
        return Failure(name, "not a plain name inside the game's files");
    }
    const std::filesystem::path path = root_ / name;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return Failure(name, path.string() + " is a folder");
    }
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        return Failure(name, SDL_GetError());
    }
    AssetBytes asset;
    const Sint64 size = SDL_RWsize(file);
    if (size > 0) {
        asset.bytes.reserve(static_cast<std::size_t>(size));
    }
    // Read until the end rather than trusting the size: a file can grow while it is read.
    uint8_t chunk[64 * 1024];
    std::size_t got = 0;
    while ((got = SDL_RWread(file, chunk, 1, sizeof chunk)) > 0) {
        asset.bytes.insert(asset.bytes.end(), chunk, chunk + got);
    }
    SDL_RWclose(file);
    // A read error also ends the loop; what it cut short is shorter than the file was.
    if (size > 0 && asset.bytes.size() < static_cast<std::size_t>(size)) {
        return Failure(name, "read " + std::to_string(asset.bytes.size()) + " of " +
                                 std::to_string(size) + " bytes");
    }
    return asset;
}

}  // namespace engine
