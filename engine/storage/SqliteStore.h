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
//   - a file held by another program (another copy of the game, a backup tool) is waited for
//     up to kOpenBusyTimeoutMs; if it is still held, the game plays on without the saved
//     values (nothing could be read) while the store system retries every second, without
//     blocking a frame (RetryFile). Once the store gets the file, the file's values are the
//     player's: they replace what the game wrote meanwhile, and what was written meanwhile
//     under keys the file does not hold is written to it (one log line each way);
//   - a file that is damaged or is not a settings store is moved aside, renamed with the time
//     ("settings.sqlite.corrupt-20240307-090512"), and the store starts empty (one log line);
//   - a file that can be read but not written (a read-only data folder) is read, so the player
//     sees their progress, and changes are kept in memory only (one log line);
//   - when no file can be opened at all, the store works in memory only and says so in the log
//     once.
class SqliteStore : public KeyValueStore {
public:
    static constexpr const char* kFileName = "settings.sqlite";
    // How long opening waits for a file another program holds, before the game plays on.
    static constexpr int kOpenBusyTimeoutMs = 3000;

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
    bool WaitingForFile() const override { return waiting_; }
    void RetryFile() override;

    const std::filesystem::path& Path() const { return path_; }
    // False when the store keeps its values in memory only: no file could be opened, the file
    // could only be read, or it is still held by another program (WaitingForFile).
    bool IsPersistent() const { return db_ != nullptr; }
    // Where a damaged file was moved when this store opened; empty when none was.
    const std::filesystem::path& SetAsidePath() const { return setAside_; }

private:
    enum class OpenResult { Opened, NotAStore, Busy, Unavailable };
    void Open();
    // Opening waits up to `busyTimeoutMs` for a file another program holds.
    OpenResult TryOpen(int busyTimeoutMs);
    OpenResult TryOpenOrSetAside(int busyTimeoutMs);
    // Waits up to `busyTimeoutMs` for a busy file; on success adopts it (see the class comment).
    void Reconnect(int busyTimeoutMs);
    void AdoptFile(const MemoryStore& meanwhile);
    // Reads the values of a file that cannot be written; false when it cannot be read either.
    bool ReadOnly();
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
    bool waiting_ = false;                        // the file was busy: RetryFile gets it
};

}  // namespace engine
