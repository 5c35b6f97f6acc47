#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

using engine::Platform;

namespace {

// Points the cache variables at a fresh folder for one test and puts them back after.
class CacheEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("tarnwick-platform-" + std::to_string(getpid()));
        std::filesystem::remove_all(root_);
        Save("XDG_CACHE_HOME");
        Save("HOME");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        std::filesystem::remove_all(root_);
    }
    void Save(const std::string& name) {
        const char* value = std::getenv(name.c_str());
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

    std::filesystem::path root_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(CacheEnvironment, CacheFolderFollowsXdgThenHomeAndIsCreated) {
    setenv("XDG_CACHE_HOME", (root_ / "xdg").c_str(), 1);
    std::string path = Platform::TemporaryCachePath();
    EXPECT_EQ(path, (root_ / "xdg" / "tarnwick").string());
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(Platform::TemporaryCachePath(), path) << "the same folder every time";

    unsetenv("XDG_CACHE_HOME");
    setenv("HOME", (root_ / "home").c_str(), 1);
    path = Platform::TemporaryCachePath();
    EXPECT_EQ(path, (root_ / "home" / ".cache" / "tarnwick").string());
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(CacheEnvironment, CacheFolderThatCannotBeMadeIsEmpty) {
    std::filesystem::create_directories(root_);
    std::filesystem::path blocker = root_ / "file";
    { std::ofstream(blocker) << "not a folder"; }
    setenv("XDG_CACHE_HOME", blocker.c_str(), 1);
    EXPECT_EQ(Platform::TemporaryCachePath(), "");
}

TEST(PlatformTest, OpenUrlGoesToTheHandlerWhenOneIsSet) {
    std::vector<std::string> opened;
    Platform::SetUrlHandler([&](const std::string& address) {
        opened.push_back(address);
        return address.starts_with("https://");
    });
    EXPECT_TRUE(Platform::OpenURL("https://example.com/app?id=1"));
    EXPECT_FALSE(Platform::OpenURL("ftp://nowhere"));
    EXPECT_FALSE(Platform::OpenURL("")) << "nothing to open";
    Platform::SetUrlHandler({});
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/app?id=1", "ftp://nowhere"}));
}

}  // namespace
