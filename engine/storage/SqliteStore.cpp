#include "engine/storage/SqliteStore.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <optional>
#include <system_error>

#include "engine/core/AppFolders.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Marks a SQLite file as ours ("TRNW"), so that another program's database is never taken for
// the settings and overwritten.
constexpr int kApplicationId = 0x54524e57;
// Another copy of the game may hold the file for the moment of its own flush; never stall a
// frame for longer than this.
constexpr int kBusyTimeoutMs = 250;
// A retry while the game runs never waits.
constexpr int kRetryBusyTimeoutMs = 0;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
    "WITHOUT ROWID";

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The first column of the first row of `sql`; nullopt when it could not be read.
std::optional<int> QueryInt(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::optional<int> value;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        value = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    return value;
}

// Whether SQLite finds the file intact; nullopt when the check could not run.
std::optional<bool> QuickCheck(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    std::optional<bool> intact;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        intact = text && std::string_view(reinterpret_cast<const char*>(text)) == "ok";
    }
    sqlite3_finalize(statement);
    return intact;
}

// Whether the last failure was the file's own fault, rather than a lock held elsewhere or a
// read error of the moment: only then may the file be set aside.
bool IsDamage(sqlite3* db) {
    int code = sqlite3_errcode(db);
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// Whether the last failure was a lock another connection holds.
bool IsBusy(sqlite3* db) {
    int code = sqlite3_errcode(db) & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// `path` as the path of a "file:" URI: the characters a URI gives a meaning escaped.
std::string UriPath(const std::string& path) {
    std::string escaped;
    for (char ch : path) {
        if (ch == '?' || ch == '#' || ch == '%') {
            constexpr char kHex[] = "0123456789abcdef";
            escaped += '%';
            escaped += kHex[static_cast<unsigned char>(ch) >> 4];
            escaped += kHex[static_cast<unsigned char>(ch) & 0xf];
        } else {
            escaped += ch;
        }
    }
    return escaped;
}

}  // namespace

SqliteStore::SqliteStore(std::filesystem::path path) : path_(std::move(path)) {
    Open();
}

std::unique_ptr<SqliteStore> SqliteStore::OpenDefault() {
    return std::make_unique<SqliteStore>(AppFolders::Current().Data() / kFileName);
}

SqliteStore::~SqliteStore() {
    // A last wait for a file still held, so that the session is saved.
    if (waiting_) {
        Reconnect(kOpenBusyTimeoutMs);
    }
    if (waiting_ && !pending_.empty()) {
        LogError("store: " + path_.string() +
                 " is still held by another program; this session's settings were kept in "
                 "memory only");
    }
    Flush();
    Close();
}

void SqliteStore::Open() {
    std::error_code error;
    std::filesystem::create_directories(path_.parent_path(), error);
    const OpenResult result = TryOpenOrSetAside(kOpenBusyTimeoutMs);
    if (result == OpenResult::Opened) {
        return;
    }
    Close();
    values_ = MemoryStore();
    if (result == OpenResult::Busy) {
        waiting_ = true;
        LogWarning("store: " + path_.string() +
                   " is held by another program; playing on without the saved settings and "
                   "trying again every second");
    } else if (ReadOnly()) {
        LogWarning("store: " + path_.string() +
                   " can be read but not written; changes are kept in memory only");
    } else {
        LogError("store: cannot use " + path_.string() + "; settings are kept in memory only");
    }
}

SqliteStore::OpenResult SqliteStore::TryOpenOrSetAside(int busyTimeoutMs) {
    OpenResult result = TryOpen(busyTimeoutMs);
    if (result != OpenResult::NotAStore) {
        return result;
    }
    Close();
    if (!SetAside()) {
        return OpenResult::Unavailable;
    }
    LogWarning("store: " + path_.string() + " was damaged or not a settings store; moved it to " +
               setAside_.string() + " and started with empty settings");
    return TryOpen(busyTimeoutMs);
}

void SqliteStore::RetryFile() {
    if (waiting_) {
        Reconnect(kRetryBusyTimeoutMs);
    }
}

void SqliteStore::Reconnect(int busyTimeoutMs) {
    MemoryStore meanwhile = std::move(values_);
    const OpenResult result = TryOpenOrSetAside(busyTimeoutMs);
    if (result == OpenResult::Busy) {
        Close();
        values_ = std::move(meanwhile);
        return;
    }
    waiting_ = false;
    if (result != OpenResult::Opened) {
        Close();
        values_ = std::move(meanwhile);
        LogError("store: cannot use " + path_.string() + "; settings are kept in memory only");
        return;
    }
    AdoptFile(meanwhile);
}

// The game played on nothing it could read: the file's values are the player's and win over
// what was written meanwhile (the defaults a new player's first screens write, say). Writes
// under keys the file does not hold are kept and written now.
void SqliteStore::AdoptFile(const MemoryStore& meanwhile) {
    int replaced = 0;
    std::set<std::string, std::less<>> kept;
    for (const std::string& key : pending_) {
        if (values_.HasKey(key)) {
            ++replaced;
        } else if (const MemoryStore::Value* value = meanwhile.Find(key)) {
            values_.Load(key, *value);
            kept.insert(key);
        }
    }
    pending_ = std::move(kept);
    LogInfo("store: got " + path_.string() + " after waiting; " + std::to_string(replaced) +
            " settings written meanwhile gave way to the saved ones, " +
            std::to_string(pending_.size()) + " are added to them");
    Flush();
}

bool SqliteStore::ReadOnly() {
    // Without "immutable" SQLite reads a journal left beside the file, when one exists; with
    // it, a file whose folder forbids the lock files it would make.
    for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        const std::string uri = "file:" + UriPath(path_.string()) + query;
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        const bool read = sqlite3_open_v2(uri.c_str(), &db_, flags, nullptr) == SQLITE_OK &&
                          QueryInt(db_, "PRAGMA application_id") == kApplicationId && LoadValues();
        Close();
        if (read) {
            return true;
        }
    }
    values_ = MemoryStore();
    return false;
}

SqliteStore::OpenResult SqliteStore::TryOpen(int busyTimeoutMs) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        return OpenResult::Unavailable;
    }
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    auto failure = [this] {
        return IsDamage(db_) ? OpenResult::NotAStore
               : IsBusy(db_) ? OpenResult::Busy
                             : OpenResult::Unavailable;
    };
    // Nothing is written before the file is known to be ours: a foreign file is set aside as
    // it was found. The first read of a file that is not a database fails with SQLITE_NOTADB.
    std::optional<int> applicationId = QueryInt(db_, "PRAGMA application_id");
    std::optional<bool> intact = applicationId ? QuickCheck(db_) : std::nullopt;
    if (!intact) {
        return failure();
    }
    if (!*intact) {
        return OpenResult::NotAStore;
    }
    std::optional<bool> ours = IsOursOrNew(*applicationId);
    if (!ours) {
        return failure();
    }
    if (!*ours) {
        return OpenResult::NotAStore;
    }
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") ||
        !CreateTable(*applicationId == 0) || !LoadValues()) {
        return failure();
    }
    if (!PrepareStatements()) {
        return OpenResult::Unavailable;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return OpenResult::Opened;
}

// A file is ours when it carries our application id, or when it is new and empty.
std::optional<bool> SqliteStore::IsOursOrNew(int applicationId) {
    if (applicationId == kApplicationId) {
        return true;
    }
    std::optional<int> objects = QueryInt(db_, "SELECT count(*) FROM sqlite_schema");
    if (!objects) {
        return std::nullopt;
    }
    return applicationId == 0 && *objects == 0;
}

bool SqliteStore::CreateTable(bool isNew) {
    if (!isNew) {
        return Exec(kCreateTable);
    }
    std::string setId = "PRAGMA application_id=" + std::to_string(kApplicationId);
    return Exec("BEGIN IMMEDIATE") && Exec(kCreateTable) && Exec(setId.c_str()) && Exec("COMMIT");
}

bool SqliteStore::LoadValues() {
    values_ = MemoryStore();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM entries", -1, &statement, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    int skipped = 0;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(statement, 0);
        std::string key(reinterpret_cast<const char*>(keyText), sqlite3_column_bytes(statement, 0));
        int type = sqlite3_column_type(statement, 1);
        sqlite3_int64 number = sqlite3_column_int64(statement, 1);
        if (type == SQLITE_INTEGER && number >= INT_MIN && number <= INT_MAX) {
            values_.Load(std::move(key), static_cast<int>(number));
        } else if (type == SQLITE_TEXT) {
            const unsigned char* text = sqlite3_column_text(statement, 1);
            values_.Load(std::move(key), std::string(reinterpret_cast<const char*>(text),
                                                     sqlite3_column_bytes(statement, 1)));
        } else {
            ++skipped;
        }
    }
    sqlite3_finalize(statement);
    if (skipped > 0) {
        LogWarning("store: ignored " + std::to_string(skipped) +
                   " entries that are neither 32-bit integers nor text");
    }
    return step == SQLITE_DONE;
}

bool SqliteStore::PrepareStatements() {
    const char* upsert =
        "INSERT INTO entries (key, value) VALUES (?1, ?2) "
        "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
    const char* erase = "DELETE FROM entries WHERE key = ?1";
    return sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v3(db_, erase, -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr) ==
               SQLITE_OK;
}

void SqliteStore::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = nullptr;
    erase_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

// Moves the file (and its journal) to a name with the time, never over an existing file.
bool SqliteStore::SetAside() {
    std::filesystem::path target;
    std::error_code error;
    for (int attempt = 0; attempt < 100; ++attempt) {
        target = path_;
        target += ".corrupt-" + TimeStamp();
        if (attempt > 0) {
            target += "-" + std::to_string(attempt);
        }
        if (!std::filesystem::exists(target, error)) {
            break;
        }
    }
    std::filesystem::rename(path_, target, error);
    if (error) {
        LogError("store: cannot move the damaged " + path_.string() + " aside: " + error.message());
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path journal = path_;
        journal += suffix;
        std::filesystem::path journalTarget = target;
        journalTarget += suffix;
        std::filesystem::rename(journal, journalTarget, error);
    }
    setAside_ = target;
    return true;
}

bool SqliteStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int SqliteStore::GetInt(std::string_view key, int defaultValue) const {
    return values_.GetInt(key, defaultValue);
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return values_.GetString(key, defaultValue);
}

void SqliteStore::SetInt(std::string_view key, int value) {
    values_.SetInt(key, value);
    pending_.emplace(key);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    values_.SetString(key, value);
    pending_.emplace(key);
}

bool SqliteStore::HasKey(std::string_view key) const {
    return values_.HasKey(key);
}

void SqliteStore::DeleteKey(std::string_view key) {
    values_.DeleteKey(key);
    pending_.emplace(key);
}

bool SqliteStore::Flush() {
    if (pending_.empty()) {
        return true;
    }
    if (!db_) {
        return false;
    }
    bool written = Exec("BEGIN IMMEDIATE") && WritePending() && Exec("COMMIT");
    if (!written) {
        if (!flushFailing_) {
            LogError(std::string("store: cannot save settings to ") + path_.string() + ": " +
                     sqlite3_errmsg(db_) + " (will retry)");
        }
        flushFailing_ = true;
        if (!sqlite3_get_autocommit(db_)) {
            Exec("ROLLBACK");
        }
        return false;
    }
    flushFailing_ = false;
    pending_.clear();
    return true;
}

bool SqliteStore::WritePending() {
    for (const std::string& key : pending_) {
        const MemoryStore::Value* value = values_.Find(key);
        sqlite3_stmt* statement = value ? upsert_ : erase_;
        sqlite3_reset(statement);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* number = value ? std::get_if<int>(value) : nullptr) {
            sqlite3_bind_int(statement, 2, *number);
        } else if (const std::string* text = value ? std::get_if<std::string>(value) : nullptr) {
            sqlite3_bind_text(statement, 2, text->data(), static_cast<int>(text->size()),
                              SQLITE_STATIC);
        }
        int step = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (step != SQLITE_DONE) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
