// skingen: paints the body texture of every pencil skin in the roster as a PNG.
//
//   skingen ROSTER_JSON ASSETS_FOLDER
//
// Each character of the roster (content/characters.json) names its "bodyTexture" (a path
// under the assets folder) and its "pattern" (kind, two colours, count). The output is the
// same byte for byte on every run.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/skingen/SkinPattern.h"

namespace {

constexpr int kTextureSize = 128;

bool ReadPattern(const nlohmann::json& json, skingen::SkinPattern& pattern) {
    if (!json.is_object() || !json.value("colors", nlohmann::json()).is_array() ||
        json["colors"].size() != 2 || !json["colors"][0].is_string() ||
        !json["colors"][1].is_string()) {
        return false;
    }
    pattern.count = json.value("count", 1);
    return skingen::SkinPattern::KindFromName(json.value("kind", ""), pattern.kind) &&
           skingen::SkinPattern::ColorFromHex(json["colors"][0], pattern.base) &&
           skingen::SkinPattern::ColorFromHex(json["colors"][1], pattern.accent) &&
           pattern.count >= 1;
}

int Paint(const nlohmann::json& character, const std::filesystem::path& assets) {
    const std::string name = character.value("name", "?");
    skingen::SkinPattern pattern;
    if (!ReadPattern(character.value("pattern", nlohmann::json()), pattern)) {
        std::fprintf(stderr,
                     "skingen: %s: \"pattern\" needs a kind, two \"#RRGGBB\" colours and"
                     " a count of 1 or more\n",
                     name.c_str());
        return 1;
    }
    const std::filesystem::path path = assets / character.value("bodyTexture", "");
    std::filesystem::create_directories(path.parent_path());
    if (!skingen::PaintSkin(pattern, kTextureSize).WritePng(path.string())) {
        return 1;
    }
    std::printf("%s -> %s\n", name.c_str(), path.string().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: skingen ROSTER_JSON ASSETS_FOLDER\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    nlohmann::json roster = nlohmann::json::parse(in, nullptr, false);
    if (roster.is_discarded() || !roster.value("characters", nlohmann::json()).is_array()) {
        std::fprintf(stderr, "skingen: %s has no \"characters\" list\n", argv[1]);
        return 1;
    }
    int failures = 0;
    for (const nlohmann::json& character : roster["characters"]) {
        failures += Paint(character, argv[2]);
    }
    return failures == 0 ? 0 : 1;
}
