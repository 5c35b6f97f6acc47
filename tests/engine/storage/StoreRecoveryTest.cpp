/*
 * Checks how SqliteStore opens a file it cannot simply read: damaged, made by another program,
 * empty, holding odd values, locked, or below a path that is no folder. Each test prepares the
 * file with raw bytes, plain SQL or an earlier store, opens a store on it, then looks at the
 * set-aside path, the values and the captured log. Log lines gather for the whole test, so a test
 * that counts them depends on its preparation logging nothing or on clearing them.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempDirectory.h"
#include "engine/core/Log.h"
#include "engine/storage/SqliteStore.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the bytes are in the file before the caller opens it.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Uses a connection of its own and closes it, so that no lock is left when a test opens its store.
void RunSql(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class StoreRecoveryTest : public ::testing::Test {
protected:
    TempDirectory directory;
    std::filesystem::path path = directory / "settings.sqlite";
    LogCapture log;

    // The damaged file is kept, byte for byte, under a new name; the store starts empty,
    // works and keeps what it is given from now on.
    void ExpectSetAsideAndFreshStart(const std::string& original) {
        {
            SqliteStore store(path);
            ASSERT_FALSE(store.SetAsidePath().empty());
            // Comparing inside EXPECT_TRUE makes a mismatch print this message and not kilobytes
            // of binary.
            EXPECT_TRUE(ReadFile(store.SetAsidePath()) == original) << "the set-aside file changed";
            EXPECT_NE(store.SetAsidePath().filename().string().find("settings.sqlite.corrupt-"),
                      std::string::npos);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_FALSE(store.HasKey("LEVEL"));
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].text.find("moved it to"), std::string::npos)
                << log.lines[0].text;
            // Not flushed here: closing the store at the end of the block has to save it for the
            // reopened one.
            store.SetInt("LEVEL", 2);
        }
        SqliteStore reopened(path);
        EXPECT_TRUE(reopened.SetAsidePath().empty());
        EXPECT_EQ(reopened.GetInt("LEVEL"), 2);
    }
};

TEST_F(StoreRecoveryTest, AFileOfGarbageIsSetAside) {
    std::string garbage(8192, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i) {
        // Gives 0, 138, 25 and so on, never above 250; a SQLite file would begin with the text
        // "SQLite format 3".
        garbage[i] = static_cast<char>(i * 7919 % 251);
    }
    WriteFile(path, garbage);
    ExpectSetAsideAndFreshStart(garbage);
}

TEST_F(StoreRecoveryTest, AnotherProgramsDatabaseIsSetAsideNotOverwritten) {
    // A healthy database as far as SQLite can tell; only its tables differ from a store's.
    RunSql(path, "CREATE TABLE photos (id INTEGER); INSERT INTO photos VALUES (1);");
    ExpectSetAsideAndFreshStart(ReadFile(path));
}

TEST_F(StoreRecoveryTest, ATruncatedStoreIsSetAside) {
    {
        SqliteStore store(path);
        for (int i = 0; i < 400; ++i) {
            store.SetString("KEY_" + std::to_string(i), std::string(200, 'x'));
        }
    }
    // Read after the block has closed the store, since SQLite folds the write-ahead log into the
    // main file when the last connection closes.
    std::string bytes = ReadFile(path);
    ASSERT_GT(bytes.size(), 8192u);
    // The front half keeps the SQLite header, so the file still looks like a database but lacks
    // pages.
    bytes.resize(bytes.size() / 2);
    WriteFile(path, bytes);
    ExpectSetAsideAndFreshStart(bytes);
}

TEST_F(StoreRecoveryTest, AnEmptyFileIsANewStore) {
    WriteFile(path, "");
    SqliteStore store(path);
    EXPECT_TRUE(store.SetAsidePath().empty());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(StoreRecoveryTest, ValuesOfUnknownKindsReadAsMissing) {
    { SqliteStore store(path); }
    // The store opened and closed above has created the table this fills. 4294967296 is 2^32,
    // which would read as 0 if cut to 32 bits, and 1.5 would read as 1 if rounded down; both must
    // give the default instead.
    RunSql(path,
           "INSERT INTO entries VALUES ('BIG', 4294967296), ('REAL', 1.5), ('BLOB', x'00ff'),"
           " ('OK', 7)");
    SqliteStore store(path);
    EXPECT_TRUE(store.SetAsidePath().empty());
    EXPECT_EQ(store.GetInt("BIG", -1), -1);
    EXPECT_EQ(store.GetInt("REAL", -1), -1);
    EXPECT_FALSE(store.HasKey("BLOB"));
    EXPECT_EQ(store.GetInt("OK"), 7);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("ignored 3 entries"), std::string::npos) << log.lines[0].text;
}

TEST_F(StoreRecoveryTest, WithNoUsableFolderTheStoreKeepsValuesInMemory) {
    // A plain file stands where the folder should be, so no folder can be made there, whatever
    // rights the test runs with.
    WriteFile(directory / "not-a-folder", "x");
    SqliteStore store(directory / "not-a-folder/settings.sqlite");
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("LEVEL", 4);
    EXPECT_EQ(store.GetInt("LEVEL"), 4);
    EXPECT_FALSE(store.Flush());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("memory only"), std::string::npos) << log.lines[0].text;
}

}  // namespace

namespace {

// Another program holds the file locked past the store's wait: the store must not take a
// healthy file for a damaged one. It waits for the file (here in vain: the lock outlives it),
// and the player's values are there next time.
TEST_F(StoreRecoveryTest, ALockedFileIsLeftAloneNotSetAside) {
    {
        SqliteStore store(path);
        store.SetInt("LEVEL", 9);
    }
    // Leaves only the second store's lines to be counted below.
    log.lines.clear();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        SqliteStore store(path);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_TRUE(store.WaitingForFile());
        EXPECT_TRUE(store.SetAsidePath().empty());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].text.find("is held by another program"), std::string::npos)
            << log.lines[0].text;
        // This write must be lost: the store closes while the lock is still held, and the 9 on
        // disk has to survive.
        store.SetInt("LEVEL", 1);
    }
    EXPECT_NE(log.lines.back().text.find("memory only"), std::string::npos)
        << "given up at exit: " << log.lines.back().text;
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    // In exclusive locking mode SQLite keeps the lock after a commit, so it takes the close to
    // free the file.
    sqlite3_close(holder);
    SqliteStore store(path);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("LEVEL"), 9);
}

}  // namespace
