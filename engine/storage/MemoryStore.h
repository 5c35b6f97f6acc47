#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

#include "engine/storage/KeyValueStore.h"

namespace engine {

// A store that lives in memory only: for tests and headless runs, and the cache behind the
// SQLite store. Flush always succeeds and keeps nothing.
class MemoryStore : public KeyValueStore {
public:
    using Value = std::variant<int, std::string>;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    bool Flush() override;
    bool HasUnflushedWrites() const override { return unflushed_; }

    // The value under `key`, or nullptr.
    const Value* Find(std::string_view key) const;
    // Sets a value without counting it as a write (for loading a store from disk).
    void Load(std::string key, Value value);
    std::size_t Size() const { return values_.size(); }

private:
    std::map<std::string, Value, std::less<>> values_;
    bool unflushed_ = false;
};

}  // namespace engine
