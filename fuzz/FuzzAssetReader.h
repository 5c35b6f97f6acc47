#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/platform/DesktopAssetReader.h"

namespace fuzz {

// The game's files for a content fuzz target: the one file it fuzzes holds the fuzzer's input,
// every other file comes from the source tree, read once and kept, so runs after the first read
// the disk only for names the fuzzed file makes up. It is the reader in force while it lives.
//
//     static FuzzAssetReader reader("content/account.json");
//     reader.SetInput(data, size);
//     ServicesSettings::Load();
class FuzzAssetReader : public engine::AssetReader {
public:
    explicit FuzzAssetReader(std::string fuzzedName);
    ~FuzzAssetReader() override;

    // What the fuzzed file holds from now on.
    void SetInput(const uint8_t* data, std::size_t size);

    engine::AssetBytes Read(std::string_view name) const override;

private:
    std::string fuzzedName_;
    engine::AssetBytes input_;
    engine::DesktopAssetReader tree_;
    mutable std::map<std::string, engine::AssetBytes, std::less<>> kept_;
};

}  // namespace fuzz
