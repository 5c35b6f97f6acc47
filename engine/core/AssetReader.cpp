#include "engine/core/AssetReader.h"

namespace engine {

namespace {

const AssetReader* current = nullptr;

// Stands in while no reader is set: a forgotten set-up shows in every message instead of
// reading from wherever the process happens to run.
class NoAssetReader : public AssetReader {
public:
    AssetBytes Read(std::string_view name) const override {
        return {{}, std::string(name) + ": cannot be read (no asset reader was set up)"};
    }
};

}  // namespace

bool AssetReader::IsPlainName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/' ||
        name.find('\\') != std::string_view::npos) {
        return false;
    }
    while (!name.empty()) {
        const std::size_t slash = name.find('/');
        const std::string_view part = name.substr(0, slash);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        name = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    }
    return true;
}

const AssetReader& AssetReader::Current() {
    static const NoAssetReader standIn;
    return current ? *current : standIn;
}

void AssetReader::SetCurrent(const AssetReader* reader) {
    current = reader;
}

}  // namespace engine
