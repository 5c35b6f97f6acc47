#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "TempDirectory.h"
#include "engine/core/Harness.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SqliteStore.h"
#include "engine/storage/StoreSystem.h"

using namespace engine;

namespace {

// The store in force is a real file; a second store on the same file shows what is on disk.
class StoreSystemTest : public ::testing::Test {
protected:
    StoreSystemTest() {
        KeyValueStore::SetCurrent(&store);
        harness.GetEngine().AddSystem(system);
    }
    ~StoreSystemTest() override { KeyValueStore::SetCurrent(nullptr); }

    bool OnDisk(const char* key) { return SqliteStore(directory / "settings.sqlite").HasKey(key); }

    TempDirectory directory;
    SqliteStore store{directory / "settings.sqlite"};
    Harness harness;
    StoreSystem system;
};

TEST_F(StoreSystemTest, GoingToTheBackgroundFlushes) {
    store.SetInt("COINS", 10);
    harness.Step();
    EXPECT_FALSE(OnDisk("COINS"));
    harness.GetEngine().SetApplicationPaused(true);
    harness.Step();
    EXPECT_TRUE(OnDisk("COINS"));
}

TEST_F(StoreSystemTest, WritesReachTheDiskAfterTheAutoFlushDelay) {
    store.SetInt("COINS", 10);
    harness.StepSeconds(StoreSystem::kAutoFlushSeconds - 0.1);
    EXPECT_FALSE(OnDisk("COINS"));
    harness.StepSeconds(0.2);
    EXPECT_TRUE(OnDisk("COINS"));
    EXPECT_FALSE(store.HasUnflushedWrites());
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct FolderCase {
    const char* name;
    const char* xdgDataHome;
    const char* home;
    const char* override;
    const char* expected;
};

class DataDirectoryTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DataDirectoryTest, PicksTheFolder) {
    const FolderCase& c = GetParam();
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv home("HOME", c.home);
    SetDataDirectory(c.override ? c.override : "");
    EXPECT_EQ(DataDirectory(), std::filesystem::path(c.expected));
    SetDataDirectory("");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataDirectoryTest,
    ::testing::Values(
        FolderCase{"Xdg", "/data", "/home/p", nullptr, "/data/tarnwick"},
        FolderCase{"NoXdg", nullptr, "/home/p", nullptr, "/home/p/.local/share/tarnwick"},
        FolderCase{"EmptyXdg", "", "/home/p", nullptr, "/home/p/.local/share/tarnwick"},
        FolderCase{"RelativeXdgIsIgnored", "data", "/home/p", nullptr,
                   "/home/p/.local/share/tarnwick"},
        FolderCase{"OverrideWins", "/data", "/home/p", "/tmp/run1", "/tmp/run1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
