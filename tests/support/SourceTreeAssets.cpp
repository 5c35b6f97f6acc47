// Every test of the binary this is built into reads the game's files from the source tree,
// through the reader the program uses.

#include <gtest/gtest.h>

#include "SourceTree.h"
#include "engine/platform/DesktopAssetReader.h"

namespace {

class SourceTreeAssets : public ::testing::Environment {
public:
    void SetUp() override { engine::AssetReader::SetCurrent(&reader_); }
    void TearDown() override { engine::AssetReader::SetCurrent(nullptr); }

private:
    engine::DesktopAssetReader reader_{tarnwick_build::kSourceTree};
};

[[maybe_unused]] const ::testing::Environment* const kSourceTreeAssets =
    ::testing::AddGlobalTestEnvironment(new SourceTreeAssets);

}  // namespace
