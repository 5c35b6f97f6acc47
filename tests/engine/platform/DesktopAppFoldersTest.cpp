// The app's folders on the desktop: the XDG rules, --data-dir, and a cache made on first use.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/DesktopAppFolders.h"

using engine::DesktopAppFolders;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // `name` is kept as a bare pointer, so it must outlive the object; the tests pass string
    // literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string, because the storage getenv points to may change once setenv
            // runs below.
            old_ = old;
        }
        // Null removes the variable, which is not the same as setting it to ""; the NoXdg and
        // EmptyXdg rows need both states.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    // Empty when the variable was unset before, so that the destructor unsets it again instead of
    // leaving an empty value.
    std::optional<std::string> old_;
};

// A fresh folder of the temporary folder for one test, removed afterwards.
class ScratchTest {
protected:
    ScratchTest() {
        std::string pattern = std::filesystem::temp_directory_path() / "tarnwick-folders-XXXXXX";
        // mkdtemp makes the folder and writes its real name over the six X's, so it needs the
        // string's own writable buffer.
        root_ = mkdtemp(pattern.data());
    }
    ~ScratchTest() { std::filesystem::remove_all(root_); }

    // `text` with "@" standing for the scratch folder; null stays null.
    std::optional<std::string> At(const char* text) const {
        if (!text) {
            return std::nullopt;
        }
        std::string value = text;
        // Only a leading "@" is replaced: with the root /tmp/x, "@/data" becomes /tmp/x/data,
        // while "data" stays relative and "" stays empty.
        if (value.starts_with("@")) {
            value = root_.string() + value.substr(1);
        }
        return value;
    }

    std::filesystem::path root_;
};

// One row of the XDG rules. A null variable means unset, and the paths go through At() before use.
struct FolderCase {
    const char* name;
    const char* xdgDataHome;
    const char* xdgCacheHome;
    const char* expectedData;
    const char* expectedCache;
};

class DesktopAppFoldersTest : public ScratchTest, public ::testing::TestWithParam<FolderCase> {};

TEST_P(DesktopAppFoldersTest, FollowTheXdgRules) {
    const FolderCase& c = GetParam();
    const auto xdgData = At(c.xdgDataHome);
    const auto xdgCache = At(c.xdgCacheHome);
    ScopedEnv data("XDG_DATA_HOME", xdgData ? xdgData->c_str() : nullptr);
    ScopedEnv cache("XDG_CACHE_HOME", xdgCache ? xdgCache->c_str() : nullptr);
    // HOME points into the scratch folder, so the fallback folders land there and not in the home
    // of whoever runs the tests.
    ScopedEnv home("HOME", (root_ / "home").c_str());
    const DesktopAppFolders folders = DesktopAppFolders::FromEnvironment();
    // The expected columns are never null in the rows below, so the result of At() can be
    // dereferenced.
    EXPECT_EQ(folders.Data(), std::filesystem::path(*At(c.expectedData)));
    EXPECT_EQ(folders.Cache(), std::filesystem::path(*At(c.expectedCache)));
}

// The last argument names each test after its row, so row names must be unique and hold only
// characters that GoogleTest accepts in a name.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopAppFoldersTest,
    ::testing::Values(FolderCase{"Xdg", "@/data", "@/cache", "@/data/tarnwick", "@/cache/tarnwick"},
                      FolderCase{"NoXdg", nullptr, nullptr, "@/home/.local/share/tarnwick",
                                 "@/home/.cache/tarnwick"},
                      FolderCase{"EmptyXdg", "", "", "@/home/.local/share/tarnwick",
                                 "@/home/.cache/tarnwick"},
                      FolderCase{"RelativeXdgIsIgnored", "data", "cache",
                                 "@/home/.local/share/tarnwick", "@/home/.cache/tarnwick"}),
    [](const auto& info) { return std::string(info.param.name); });

class DesktopCacheTest : public ScratchTest, public ::testing::Test {};

TEST_F(DesktopCacheTest, TheXdgCacheIsMadeOnFirstUse) {
    ScopedEnv cache("XDG_CACHE_HOME", (root_ / "xdg").c_str());
    const DesktopAppFolders folders = DesktopAppFolders::FromEnvironment();
    // This call has to come before the is_directory check, since asking for the cache is what
    // makes the folder.
    EXPECT_EQ(folders.Cache(), root_ / "xdg" / "tarnwick");
    EXPECT_TRUE(std::filesystem::is_directory(root_ / "xdg" / "tarnwick"));
    EXPECT_EQ(folders.Cache(), root_ / "xdg" / "tarnwick") << "the same folder every time";
}

TEST_F(DesktopCacheTest, ADataDirHoldsBothFoldersAndIgnoresTheXdgOnes) {
    ScopedEnv data("XDG_DATA_HOME", (root_ / "xdg-data").c_str());
    ScopedEnv cache("XDG_CACHE_HOME", (root_ / "xdg-cache").c_str());
    const DesktopAppFolders folders = DesktopAppFolders::Under(root_ / "run");
    EXPECT_EQ(folders.Data(), root_ / "run");
    EXPECT_EQ(folders.Cache(), root_ / "run" / "cache");
    // Checked after Cache() has run, so a folder made at the XDG place would show here.
    EXPECT_FALSE(std::filesystem::exists(root_ / "xdg-cache"));
}

TEST_F(DesktopCacheTest, AFreshDataDirNeverSeesAnotherRunsCache) {
    const DesktopAppFolders first = DesktopAppFolders::Under(root_ / "first");
    // ofstream makes no folders, so this write relies on Cache() having made its folder. The
    // temporary stream closes the file at the end of the statement.
    std::ofstream(first.Cache() / "Screenshot.png") << "the first run's picture";
    const DesktopAppFolders second = DesktopAppFolders::Under(root_ / "second");
    EXPECT_NE(second.Cache(), first.Cache());
    EXPECT_TRUE(std::filesystem::is_empty(second.Cache()));
}

TEST_F(DesktopCacheTest, ACacheThatCannotBeMadeIsEmpty) {
    std::ofstream(root_ / "file") << "not a folder";
    // A regular file stands where a parent folder is needed, so the cache cannot be made, and
    // Cache() reports that with an empty path.
    EXPECT_EQ(DesktopAppFolders(root_, root_ / "file" / "cache").Cache(), std::filesystem::path());
}

}  // namespace
