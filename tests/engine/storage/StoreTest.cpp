/*
 * Holds MemoryStore and SqliteStore to the same KeyValueStore behaviour, then checks what the
 * SQLite store does with its file and how the current store is set. The shared tests build a
 * StoreKind from the factory in their KindCase, write through Store() and, where values must last,
 * read back through Reopen(). With SQLite, Reopen() destroys the store, so a reference got from
 * Store() must not be used after it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "TempDirectory.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"

using namespace engine;

namespace {

// Each store kind under one set of tests. Reopen() gives the store as the next run of the game
// finds it: the same object for memory, a new SqliteStore on the same file for SQLite.
class StoreKind {
public:
    virtual ~StoreKind() = default;
    virtual KeyValueStore& Store() = 0;
    virtual KeyValueStore& Reopen() = 0;
};

class MemoryKind : public StoreKind {
public:
    KeyValueStore& Store() override { return store_; }
    KeyValueStore& Reopen() override { return store_; }

private:
    MemoryStore store_;
};

class SqliteKind : public StoreKind {
public:
    SqliteKind() : store_(std::make_unique<SqliteStore>(directory_ / "settings.sqlite")) {}
    KeyValueStore& Store() override { return *store_; }
    KeyValueStore& Reopen() override {
        // The old store has to go first: closing it saves pending writes, and assigning straight
        // away would open the new store on the file before that.
        store_.reset();
        store_ = std::make_unique<SqliteStore>(directory_ / "settings.sqlite");
        return *store_;
    }

private:
    // Declared before store_, so the folder exists when the store opens its file and is removed
    // only after the store has closed.
    TempDirectory directory_;
    std::unique_ptr<SqliteStore> store_;
};

struct KindCase {
    const char* name;
    std::function<std::unique_ptr<StoreKind>()> make;
};

class StoreTest : public ::testing::TestWithParam<KindCase> {
protected:
    // Runs the factory for each test, so no test sees values another one wrote.
    std::unique_ptr<StoreKind> kind = GetParam().make();
};

TEST_P(StoreTest, MissingKeysReadAsTheirDefaults) {
    KeyValueStore& store = kind->Store();
    EXPECT_FALSE(store.HasKey("LEVEL"));
    EXPECT_EQ(store.GetInt("LEVEL"), 0);
    EXPECT_EQ(store.GetInt("LEVEL", 1), 1);
    EXPECT_EQ(store.GetString("NAME"), "");
    EXPECT_EQ(store.GetString("NAME", "nobody"), "nobody");
}

TEST_P(StoreTest, IntsAndStringsRoundTripThroughAReopen) {
    // Holds a two-byte and a four-byte UTF-8 character, to show that text comes back byte for
    // byte.
    const std::string text = "caf\xc3\xa9 | \xf0\x9f\x96\x8a 2024:3:7:9:5:12";
    KeyValueStore& store = kind->Store();
    store.SetInt("LEVEL", 17);
    store.SetInt("MIN", INT_MIN);
    store.SetInt("MAX", INT_MAX);
    store.SetInt("ZERO", 0);
    store.SetString("NAME", text);
    store.SetString("EMPTY", "");
    // The lengths are needed because a literal would otherwise end at its first NUL, leaving the
    // key "NUL" and the value "a".
    store.SetString(std::string("NUL\0KEY", 7), std::string("a\0b", 3));
    ASSERT_TRUE(store.Flush());

    KeyValueStore& reopened = kind->Reopen();
    // The defaults passed here differ from the stored values, so a lost key cannot pass for a
    // saved one; likewise 5 for ZERO and "x" for EMPTY.
    EXPECT_EQ(reopened.GetInt("LEVEL", 1), 17);
    EXPECT_EQ(reopened.GetInt("MIN"), INT_MIN);
    EXPECT_EQ(reopened.GetInt("MAX"), INT_MAX);
    EXPECT_TRUE(reopened.HasKey("ZERO"));
    EXPECT_EQ(reopened.GetInt("ZERO", 5), 0);
    EXPECT_EQ(reopened.GetString("NAME"), text);
    EXPECT_TRUE(reopened.HasKey("EMPTY"));
    EXPECT_EQ(reopened.GetString("EMPTY", "x"), "");
    EXPECT_EQ(reopened.GetString(std::string("NUL\0KEY", 7)), std::string("a\0b", 3));
}

TEST_P(StoreTest, AReadOfTheOtherKindGivesTheDefault) {
    KeyValueStore& store = kind->Store();
    store.SetString("NAME", "12");
    store.SetInt("LEVEL", 3);
    // "12" is not parsed as a number, nor is 3 turned into text below.
    EXPECT_EQ(store.GetInt("NAME", -1), -1);
    EXPECT_EQ(store.GetString("LEVEL", "none"), "none");
    EXPECT_TRUE(store.HasKey("NAME"));
}

TEST_P(StoreTest, AWriteReplacesTheValueAndItsKind) {
    KeyValueStore& store = kind->Store();
    store.SetInt("KEY", 1);
    // Flushing between the writes means the second one has to replace a value already saved, kind
    // included.
    store.Flush();
    store.SetString("KEY", "now text");
    store.Flush();
    KeyValueStore& reopened = kind->Reopen();
    EXPECT_EQ(reopened.GetInt("KEY", -1), -1);
    EXPECT_EQ(reopened.GetString("KEY"), "now text");
}

TEST_P(StoreTest, DeletedKeysStayDeleted) {
    KeyValueStore& store = kind->Store();
    store.SetInt("GONE", 4);
    store.SetInt("KEPT", 5);
    store.Flush();
    store.DeleteKey("GONE");
    // Deleting a key that was never set must do no harm to the others.
    store.DeleteKey("NEVER_THERE");
    EXPECT_FALSE(store.HasKey("GONE"));
    store.Flush();
    KeyValueStore& reopened = kind->Reopen();
    EXPECT_FALSE(reopened.HasKey("GONE"));
    EXPECT_EQ(reopened.GetInt("GONE", 9), 9);
    EXPECT_EQ(reopened.GetInt("KEPT"), 5);
}

TEST_P(StoreTest, FlushClearsTheUnflushedMark) {
    KeyValueStore& store = kind->Store();
    EXPECT_FALSE(store.HasUnflushedWrites());
    store.SetInt("A", 1);
    EXPECT_TRUE(store.HasUnflushedWrites());
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasUnflushedWrites());
    // With nothing left to write, a flush still counts as a success.
    EXPECT_TRUE(store.Flush());
}

// The last argument turns each case's name into the end of the test name, as in
// Kinds/StoreTest.DeletedKeysStayDeleted/Memory, so names must be unique and without spaces or
// dashes.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StoreTest,
    ::testing::Values(KindCase{"Memory", [] { return std::make_unique<MemoryKind>(); }},
                      KindCase{"Sqlite", [] { return std::make_unique<SqliteKind>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteStoreTest, ClosingSavesWritesThatWereNeverFlushed) {
    TempDirectory directory;
    {
        SqliteStore store(directory / "settings.sqlite");
        store.SetInt("COINS", 250);
    }
    SqliteStore store(directory / "settings.sqlite");
    EXPECT_EQ(store.GetInt("COINS"), 250);
}

TEST(SqliteStoreTest, UnflushedWritesAreNotOnDiskYet) {
    TempDirectory directory;
    SqliteStore writer(directory / "settings.sqlite");
    writer.SetInt("A", 1);
    writer.Flush();
    writer.SetInt("B", 2);
    // The writer must still be open here, as closing it would save B too.
    SqliteStore reader(directory / "settings.sqlite");
    EXPECT_EQ(reader.GetInt("A"), 1);
    EXPECT_FALSE(reader.HasKey("B"));
}

TEST(SqliteStoreTest, CreatesItsFolderAndUsesWriteAheadLogging) {
    TempDirectory directory;
    std::filesystem::path path = directory / "deep/er/settings.sqlite";
    SqliteStore store(path);
    EXPECT_TRUE(store.IsPersistent());
    store.SetInt("A", 1);
    store.Flush();
    std::filesystem::path wal = path;
    wal += "-wal";
    // Checked while the store is open, because SQLite normally deletes this file when the last
    // connection closes.
    EXPECT_TRUE(std::filesystem::exists(wal));
}

TEST(KeyValueStoreTest, CurrentIsTheStoreSetInForce) {
    MemoryStore store;
    KeyValueStore::SetCurrent(&store);
    KeyValueStore::Current().SetInt("A", 3);
    EXPECT_EQ(store.GetInt("A"), 3);
    // Done before the local store is destroyed, so that no pointer to it stays in force; Current()
    // must then give another store.
    KeyValueStore::SetCurrent(nullptr);
    EXPECT_NE(&KeyValueStore::Current(), &store);
}

}  // namespace
