// The desktop reader of the game's files: whole files under its root, failures that name the
// file, nothing outside the root, and the root the program picks.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/DesktopAssetReader.h"

using engine::DesktopAssetReader;

namespace {

class DesktopAssetReaderTest : public ::testing::Test {
protected:
    DesktopAssetReaderTest() {
        std::string pattern = std::filesystem::temp_directory_path() / "tarnwick-assets-XXXXXX";
        root_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(root_ / "game" / "content");
        reader_.emplace(root_ / "game");
    }
    ~DesktopAssetReaderTest() override { std::filesystem::remove_all(root_); }

    void Write(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::filesystem::path root_;
    std::optional<DesktopAssetReader> reader_;
};

TEST_F(DesktopAssetReaderTest, ReadsAWholeFileByItsName) {
    std::string bytes(200 * 1024, '\0');  // more than one read's worth, with zero bytes
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 7);
    }
    Write(root_ / "game" / "content" / "levels.json", bytes);
    const engine::AssetBytes asset = reader_->Read("content/levels.json");
    ASSERT_TRUE(asset.Ok()) << asset.error;
    EXPECT_EQ(asset.Text(), bytes);

    Write(root_ / "game" / "content" / "empty.json", "");
    EXPECT_TRUE(reader_->Read("content/empty.json").Ok());
    EXPECT_TRUE(reader_->Read("content/empty.json").bytes.empty());
}

TEST_F(DesktopAssetReaderTest, FailuresNameTheFile) {
    const char* missing[] = {"content/no_such.json", "content"};
    for (const char* name : missing) {
        const engine::AssetBytes asset = reader_->Read(name);
        EXPECT_FALSE(asset.Ok()) << name;
        EXPECT_EQ(asset.error.rfind(std::string(name) + ": cannot be read (", 0), 0u)
            << asset.error;
    }
}

TEST_F(DesktopAssetReaderTest, NothingOutsideTheRootIsRead) {
    Write(root_ / "secret.txt", "outside");
    for (const std::string& name :
         {std::string("../secret.txt"), std::string("content/../../secret.txt"),
          (root_ / "secret.txt").string()}) {
        const engine::AssetBytes asset = reader_->Read(name);
        EXPECT_FALSE(asset.Ok()) << name;
        EXPECT_NE(asset.error.find("not a plain name"), std::string::npos) << asset.error;
    }
}

TEST_F(DesktopAssetReaderTest, AProgramOutsideAnInstallReadsTheDeveloperTree) {
    // The test program lives in the build folder, which has no share/tarnwick beside it.
    EXPECT_EQ(DesktopAssetReader::FindRoot(root_ / "tree"), root_ / "tree");
}

}  // namespace
