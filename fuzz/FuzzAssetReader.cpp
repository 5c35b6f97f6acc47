/*
 * Serves one named file from the fuzzer's input and the others from the source tree, through a
 * cache of successful reads.
 */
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
    // The fuzzed name is tested first, so its on-disk version is never read or cached and each
    // SetInput takes effect at the next read.
    if (name == fuzzedName_) {
        return input_;
    }
    if (const auto kept = kept_.find(name); kept != kept_.end()) {
        return kept->second;
    }
    // Only files that exist are kept: the names a fuzzed file makes up are endless.
    engine::AssetBytes file = tree_.Read(name);
    if (file.Ok()) {
        kept_.emplace(std::string(name), file);
    }
    return file;
}

}  // namespace fuzz
