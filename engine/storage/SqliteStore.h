#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's settings in one SQLite file (WAL journal, full sync). Values are read into
// memory when the store opens; writes change memory at once and go to the file together, in one
// transaction, at Flush. A crash at any moment therefore loses at most the writes made since the
// last flush and never leaves a torn or half-written value.
//
// Opening never fails and never crashes the game:
//   - a file that is damaged or is not a settings store is moved aside, renamed with the time
//     ("settings.sqlite.corrupt-20240307-090512"), and the store starts empty (one log line);
//   - when no file can be opened at all (a read-only disk), the store works in memory only and
//     says so in the log once.
class SqliteStore : public KeyValueStore {
public:
    static constexpr const char* kFileName = "settings.sqlite";

    // Opens or creates the store file at `path` (its folder is created when missing).
    explicit SqliteStore(std::filesystem::path path);
    // The store in the player's data folder: AppFolders::Current().Data() / kFileName.
    static std::unique_ptr<SqliteStore> OpenDefault();
    // Flushes pending writes, then closes the file.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    bool Flush() override;
    bool HasUnflushedWrites() const override { return !pending_.empty(); }

    const std::filesystem::path& Path() const { return path_; }
    // False when the store could not open any file and keeps its values in memory only.
    bool IsPersistent() const { return db_ != nullptr; }
    // Where a damaged file was moved when this store opened; empty when none was.
    const std::filesystem::path& SetAsidePath() const { return setAside_; }

private:
    enum class OpenResult { Opened, NotAStore, Unavailable };
    void Open();
    OpenResult TryOpen();
    std::optional<bool> IsOursOrNew(int applicationId);
    bool CreateTable(bool isNew);
    bool LoadValues();
    bool PrepareStatements();
    void Close();
    bool SetAside();
    bool Exec(const char* sql);
    bool WritePending();

    std::filesystem::path path_;
    std::filesystem::path setAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    MemoryStore values_;
    std::set<std::string, std::less<>> pending_;  // keys written or deleted since the last flush
    bool flushFailing_ = false;                   // the last flush failed and was logged
};

}  // namespace engine
