#include "fuzz/FuzzAssetReader.h"

#include <utility>

#include "SourceTree.h"

namespace fuzz {

FuzzAssetReader::FuzzAssetReader(std::string fuzzedName)
    : fuzzedName_(std::move(fuzzedName)), tree_(tarnwick_build::kSourceTree) {
    engine::AssetReader::SetCurrent(this);
}

FuzzAssetReader::~FuzzAssetReader() {
    engine::AssetReader::SetCurrent(nullptr);
}

void FuzzAssetReader::SetInput(const uint8_t* data, std::size_t size) {
    input_.bytes.assign(data, data + size);
}

engine::AssetBytes FuzzAssetReader::Read(std::string_view name) const {
    if (name == fuzzedName_) {
        return input_;
    }
    auto kept = kept_.find(name);
    if (kept == kept_.end()) {
        kept = kept_.emplace(std::string(name), tree_.Read(name)).first;
    }
    return kept->second;
}

}  // namespace fuzz
