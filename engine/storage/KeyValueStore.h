#pragma once

#include <string>
#include <string_view>

namespace engine {

// The player's saved settings: 32-bit signed integers and UTF-8 strings under string keys.
//
// A key holds one value of one kind. Writing a key replaces its value, even with the other kind.
// Reading a key of the other kind returns the default, as does reading a missing key
// (GetInt of a key that holds a string gives `defaultValue`); HasKey is true for either kind.
//
// Writes are visible to reads at once and reach the disk at the next Flush (the store system
// also flushes when the app goes to the background, and a store flushes when it is closed).
//
// The game reaches the store in force through KeyValueStore::Current(), like a PlayerPrefs:
//
//     KeyValueStore::Current().SetInt("HIGH_SCORE", 12);
//
// The program sets it at start (SetCurrent with its SqliteStore); tests set a MemoryStore.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual std::string GetString(std::string_view key,
                                  std::string_view defaultValue = {}) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;

    // Makes every write so far durable; false when that failed (the writes stay pending and
    // the next Flush tries again).
    virtual bool Flush() = 0;
    // Writes or deletions made since the last successful flush.
    virtual bool HasUnflushedWrites() const = 0;

    // True while the store's file is held by another program and the store plays on what it
    // could read; the store system then calls RetryFile now and again, from the frame loop.
    virtual bool WaitingForFile() const { return false; }
    // One attempt, that never blocks, to get the file; on success the store holds the file's
    // values and writes what was written meanwhile.
    virtual void RetryFile() {}

    // The store in force. Until one is set, an in-memory store stands in (and says so once in
    // the log), so a forgotten set-up loses settings at exit instead of crashing.
    static KeyValueStore& Current();
    // Makes `store` the store in force; nullptr clears it. The caller keeps ownership.
    static void SetCurrent(KeyValueStore* store);
};

}  // namespace engine
