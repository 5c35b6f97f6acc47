/*
 * Hands out the store in force through one unowned pointer, with a lazily built memory store
 * behind it for when that is null.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"

namespace engine {

namespace {

KeyValueStore* current = nullptr;

KeyValueStore& StandIn() {
    // Values written here are not carried over to a store set later.
    static MemoryStore standIn;
    static bool told = false;
    if (!told) {
        told = true;
        LogWarning("store: no store was set up; settings are kept in memory only");
    }
    return standIn;
}

}  // namespace

KeyValueStore& KeyValueStore::Current() {
    return current ? *current : StandIn();
}

void KeyValueStore::SetCurrent(KeyValueStore* store) {
    current = store;
}

}  // namespace engine
