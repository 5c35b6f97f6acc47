/*
 * Keeps settings in a map of int-or-string variants: reads go through Find, while writes and
 * deletions raise a flag that Flush lowers.
 */
#include "engine/storage/MemoryStore.h"

namespace engine {

const MemoryStore::Value* MemoryStore::Find(std::string_view key) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

int MemoryStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* value = Find(key);
    // get_if gives null for the other kind, so a key set to the string "12" reads as defaultValue,
    // not 12.
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

void MemoryStore::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), Value(value));
    unflushed_ = true;
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
    unflushed_ = true;
}

bool MemoryStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void MemoryStore::DeleteKey(std::string_view key) {
    auto found = values_.find(key);
    // Deleting a missing key changes nothing, so it does not count as an unflushed write.
    if (found != values_.end()) {
        values_.erase(found);
        unflushed_ = true;
    }
}

bool MemoryStore::Flush() {
    unflushed_ = false;
    return true;
}

void MemoryStore::Load(std::string key, Value value) {
    values_.insert_or_assign(std::move(key), std::move(value));
}

}  // namespace engine
