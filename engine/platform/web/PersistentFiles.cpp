/*
 * Copies the page's in-memory files to the browser's storage with FS.syncfs, one copy at a time,
 * using two flags on Module that outlast the call.
 */
#include "engine/platform/web/PersistentFiles.h"

#include <emscripten.h>

namespace engine {

void PersistentFiles::Save() {
    // One copy at a time: a save asked for while one runs follows it.
    EM_ASM(
        {
            const saved = UTF8ToString($0);
            const save = function() {
                Module.tarnwickSaving = true;
                FS.syncfs(
                    false, function(error) {
                        Module.tarnwickSaving = false;
                        if (error) {
                            console.error("tarnwick: cannot save the player's data: " + error);
                        } else {
                            console.info(saved);
                        }
                        if (Module.tarnwickSaveAgain) {
                            Module.tarnwickSaveAgain = false;
                            save();
                        }
                    });
            };
            if (Module.tarnwickSaving) {
                // A single flag covers many requests: three saves asked for during a copy lead to
                // one further copy, which takes in every write made before it starts.
                Module.tarnwickSaveAgain = true;
            } else {
                save();
            }
        },
        kSavedLine);
}

}  // namespace engine
