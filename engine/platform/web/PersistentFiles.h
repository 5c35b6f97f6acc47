#pragma once

namespace engine {

// The player's data folder in the browser: the page mounts it on the browser's IndexedDB
// storage (emscripten's IDBFS) and loads it before the program starts (app/web/tarnwick.html).
// Files written there live in the page's memory until Save copies them to IndexedDB, so the
// frame loop saves after every flush of the store and when the page is hidden.
class PersistentFiles {
public:
    // Starts copying the folder to IndexedDB; the copy finishes on its own shortly after. When
    // it is done the page's console reads kSavedLine (the browser tests wait for it), or an
    // error naming the cause.
    static void Save();
    static constexpr const char* kSavedLine = "tarnwick: the player's data is saved in the browser";
};

}  // namespace engine
