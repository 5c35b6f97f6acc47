// A store file that another program holds, or that cannot be written, is not a broken one: the
// store waits for it, or reads it, and the player's progress is kept.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

#include "TempDirectory.h"
#include "engine/core/Harness.h"
#include "engine/storage/SqliteStore.h"
#include "engine/storage/StoreSystem.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// A second SQLite connection, on its own thread, that holds the file with an exclusive lock
// (no other connection can even read it) for `hold`, then lets go.
class LockHolder {
public:
    LockHolder(const std::filesystem::path& path, std::chrono::milliseconds hold) {
        std::promise<bool> locked;
        std::future<bool> ready = locked.get_future();
        thread_ = std::thread([path, hold, &locked] {
            sqlite3* db = nullptr;
            const bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                            sqlite3_exec(db,
                                         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                         "INSERT OR REPLACE INTO entries VALUES ('HOLDER', 1)",
                                         nullptr, nullptr, nullptr) == SQLITE_OK;
            locked.set_value(ok);
            if (ok) {
                std::this_thread::sleep_for(hold);
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            }
            sqlite3_close(db);
        });
        locked_ = ready.get();
    }
    ~LockHolder() { Release(); }

    bool Locked() const { return locked_; }
    // Waits until the lock is let go.
    void Release() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

private:
    std::thread thread_;
    bool locked_ = false;
};

class StoreBusyTest : public ::testing::Test {
protected:
    StoreBusyTest() {
        SqliteStore saved(path);
        saved.SetInt("LEVEL", 9);
        saved.SetString("NAME", "Ann");
    }

    // What a fresh store reads from the file once nobody holds it.
    int OnDisk(const char* key) { return SqliteStore(path).GetInt(key, -1); }

    TempDirectory directory;
    std::filesystem::path path = directory / "settings.sqlite";
};

// Held for a second (another copy of the game saving, say): opening waits it out.
TEST_F(StoreBusyTest, AFileHeldForASecondIsWaitedForAtOpen) {
    LockHolder holder(path, std::chrono::seconds(1));
    ASSERT_TRUE(holder.Locked());
    LogCapture log;
    SqliteStore store(path);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.WaitingForFile());
    EXPECT_EQ(store.GetInt("LEVEL"), 9);
    EXPECT_EQ(store.GetString("NAME"), "Ann");
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
}

// Held for ten seconds: the game plays on what it has while the store system retries from the
// frame loop; once the file is free the saved values are back, and what was written meanwhile
// under keys the file lacks is written to it.
TEST_F(StoreBusyTest, AFileHeldForTenSecondsIsRetriedWhileTheGamePlays) {
    LockHolder holder(path, std::chrono::seconds(10));
    ASSERT_TRUE(holder.Locked());
    LogCapture log;
    SqliteStore store(path);
    ASSERT_TRUE(store.WaitingForFile());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.SetAsidePath().empty()) << "a busy file is not a damaged one";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text,
              "store: " + path.string() +
                  " is held by another program; playing on without the saved settings and "
                  "trying again every second");

    // The first screens of a new player write their defaults; the player earns something new.
    store.SetInt("LEVEL", 1);
    store.SetInt("COINS", 40);
    EXPECT_FALSE(store.Flush());

    KeyValueStore::SetCurrent(&store);
    Harness harness;
    StoreSystem system;
    harness.GetEngine().AddSystem(system);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (store.WaitingForFile() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        harness.Step();
    }
    harness.GetEngine().RemoveSystem(system);
    KeyValueStore::SetCurrent(nullptr);

    ASSERT_FALSE(store.WaitingForFile());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("LEVEL"), 9) << "the saved level, not the new player's";
    EXPECT_EQ(store.GetString("NAME"), "Ann");
    EXPECT_EQ(store.GetInt("COINS"), 40);
    EXPECT_FALSE(store.HasUnflushedWrites()) << "written once the file was got";
    EXPECT_EQ(log.lines.back().text,
              "store: got " + path.string() +
                  " after waiting; 1 settings written meanwhile gave way to the saved ones, 1 "
                  "are added to them");
    holder.Release();
    EXPECT_EQ(OnDisk("COINS"), 40);
    EXPECT_EQ(OnDisk("LEVEL"), 9);
}

// A folder nothing may be created in or changed (as root, only the immutable flag stops a
// write); undone when the test ends.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::filesystem::path& path) : path_(path) {
        chmod(path_.c_str(), 0555);
        SetImmutable(true);
    }
    ~ReadOnlyFolder() {
        SetImmutable(false);
        chmod(path_.c_str(), 0755);
    }
    // Whether creating a file in it fails, as it should.
    bool Holds() const {
        const std::filesystem::path probe = path_ / "probe";
        const int fd = open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0) {
            return true;
        }
        close(fd);
        unlink(probe.c_str());
        return false;
    }

private:
    void SetImmutable(bool on) const {
        const int fd = open(path_.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0) {
            close(fd);
        }
    }

    std::filesystem::path path_;
};

TEST_F(StoreBusyTest, AReadOnlyFolderShowsThePlayersProgress) {
    ReadOnlyFolder readOnly(directory.Path());
    if (!readOnly.Holds()) {
        GTEST_SKIP() << "this file system lets the test write into a read-only folder";
    }
    LogCapture log;
    SqliteStore store(path);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_FALSE(store.WaitingForFile());
    EXPECT_EQ(store.GetInt("LEVEL"), 9);
    EXPECT_EQ(store.GetString("NAME"), "Ann");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "store: " + path.string() +
                                     " can be read but not written; changes are kept in memory "
                                     "only");
    store.SetInt("LEVEL", 10);
    EXPECT_EQ(store.GetInt("LEVEL"), 10);
    EXPECT_FALSE(store.Flush());
}

}  // namespace
