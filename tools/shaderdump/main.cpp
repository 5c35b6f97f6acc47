// Writes each GL program's sources, exactly as the GL backend compiles them, into the folder
// given: NAME.vert and NAME.frag for every program (see engine/render/GlShaderSources.h).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/GlShaderSources.h"

namespace {

bool Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file) {
        std::fprintf(stderr, "shaderdump: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: shaderdump FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const engine::GlShaderSource& source : engine::AllShaderSources()) {
        if (!Write(folder / (source.name + ".vert"), source.vertex) ||
            !Write(folder / (source.name + ".frag"), source.fragment)) {
            return 1;
        }
        std::printf("%s\n", source.name.c_str());
    }
    return 0;
}
